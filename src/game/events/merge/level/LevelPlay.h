#pragma once

// The one level play that is running, if any.

#include "game/events/merge/level/MergeLevel.h"

namespace corvane::merge {

class LevelPlay {
public:
    static IMergeLevel* Current() { return current; }
    static void Set(IMergeLevel* level) { current = level; }
    static void Clear(const IMergeLevel* level) {
        if (current == level) current = nullptr;
    }

private:
    static inline IMergeLevel* current = nullptr;
};

}  // namespace corvane::merge
