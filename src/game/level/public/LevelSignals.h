#pragma once

#include "game/level/public/GoalResults.h"

namespace corvane::level {

// The two clocks.
struct GameplayTimerStartedSignal {};
struct GameplayTimerStoppedSignal {};
struct GameplayTimerEndedSignal {};  ///< the time limit has passed
struct CustomerSpawnTimeStartedSignal {};
struct CustomerSpawnTimeStoppedSignal {};

// Score and goals.
struct LevelScoreDataUpdatedSignal {};
struct OnLevelGoalReachedSignal {};  ///< the main goal's score was recomputed, reached or not
struct LevelSubGoalFailedSignal {
    LevelSubGoalResultData levelSubGoalResultData;
};

// Combos.
struct ComboAchievedSignal {
    int streak = 0;
};
struct ComboResetSignal {};

// The course of a level.
struct GameplayRestaurantLoadedSignal {};
struct OnLevelSetupSignal {};
struct OnLevelGoalSkipButtonPressed {};
struct OnGoalScreenDisabled {};
struct OnGameResumedSignal {};
struct GameplayEndSignal {};
struct LevelResultSignal {
    bool LevelWon = false;
};
struct LevelWinCurrencyUpdateSignal {};  ///< the win screen opens: the level's coins are due
struct LevelLostSignal {};               ///< the lose screen opens
struct OnRetryLevelSignal {};
struct RestaurantUnlockedSignal {};

// The HUD and the level's screens.
struct ShowInGameHUDSignal {};
struct HideInGameHUDSignal {};
struct UpdateBoosterUiSignal {};
struct UpdateUpgradeBtnCalloutSignal {};

}  // namespace corvane::level
