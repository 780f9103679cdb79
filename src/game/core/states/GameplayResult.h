#pragma once

#include "game/core/Core.h"

namespace corvane::flow {

/// What the last level did for the story, until the map has shown it.
struct GameplayResultHandler : Singleton<GameplayResultHandler> {
    /// A level was won in a restaurant whose story is not over.
    bool IsLevelProgressed = false;
    /// A level was won in any restaurant.
    bool IsLevelProgressedInAllLevelType = false;
};

}  // namespace corvane::flow
