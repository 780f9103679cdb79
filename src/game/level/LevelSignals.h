#pragma once

// The clock, goal, combo and HUD records that the kitchen hears too are in its GameplaySignals.h.

#include "game/kitchen/signals/GameplaySignals.h"
#include "game/level/score/GoalResults.h"

namespace corvane::level {

/// The main goal's score was recomputed, reached or not.
struct OnLevelGoalReachedSignal {};

struct OnLevelSetupSignal {};
struct OnLevelGoalSkipButtonPressed {};
struct OnGoalScreenDisabled {};
/// Play begins, or goes on after a pause.
struct OnGameResumedSignal {};
/// The level is won, or the player has given it up.
struct LevelResultSignal {
    bool LevelWon = false;
};
struct OnRetryLevelSignal {};
/// The level just won opens the next restaurant.
struct RestaurantUnlockedSignal {};

struct UpdateUpgradeBtnCalloutSignal {};

}  // namespace corvane::level
