#pragma once

#include "game/core/drive/Driver.h"

namespace corvane::drive {

/// As a static, teaches the `map` command to get past a screen that no common button closes, such
/// as a tutorial. The function answers false if it has nothing to do just now.
struct WayToMap {
    explicit WayToMap(bool (*tryStep)(Driver&));

    /// Takes the first of these ways that has something to do; false if none has.
    static bool TryAny(Driver& driver);
};

}  // namespace corvane::drive
