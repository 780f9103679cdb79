#pragma once

#include "game/core/level/LevelMode.h"

namespace corvane::level {

ENUM(GameLevelStatus, Win = 0, Fail = 1, Started = 2);

/// Fired as a level starts, and once at its end: won, lost for good, or given up (a `Fail` with
/// `gaveUp`). Whoever follows only the story's levels checks `mode`.
struct UpdateLevelStatusSignal {
    GameLevelStatus status = GameLevelStatus::Started;
    bool gaveUp = false;
    LevelMode mode = LevelMode::Normal;
    unsigned world = 0;
    unsigned restaurant = 0;
    unsigned level = 0;
};

}  // namespace corvane::level
