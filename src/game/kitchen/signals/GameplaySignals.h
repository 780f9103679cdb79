#pragma once

// What the level's rules and states tell the kitchen, the customers and each other.

#include "engine/support/Shared.h"

namespace corvane::level {
enum class MainGoalType;
enum class SubGoalType;
struct LevelSubGoalResultData;
}  // namespace corvane::level

namespace corvane::kitchen {

/// The kitchen has been instantiated.
struct GameplayRestaurantLoadedSignal {};
/// Every upgrade item freezes its level for the coming game.
struct CacheUpgradeValuesSignal {};
/// Play begins: newly upgraded appliances sparkle.
struct ShowUpradeVFXSignal {};

/// The level clock starts or resumes, stops, or has run out.
struct GameplayTimerStartedSignal {};
struct GameplayTimerStoppedSignal {};
struct GameplayTimerEndedSignal {};
/// Play is over, for whatever reason.
struct GameplayEndSignal {};

/// The clock of arrivals and patience starts or stops.
struct CustomerSpawnTimeStartedSignal {};
struct CustomerSpawnTimeStoppedSignal {};

struct PlayGameplayAnimations {};
struct PauseGameplayAnimations {
    bool pauseCustomerAnimations = true;
};

struct LevelScoreDataUpdatedSignal {};
struct LevelSubGoalFailedSignal {
    engine::Shared<level::LevelSubGoalResultData> levelSubGoalResultData;
};

struct ActivateLevelMainGoalSignal {
    level::MainGoalType mainGoalType;
};
struct ActivateLevelSubGoalSignal {
    level::SubGoalType subGoalType;
};
struct DeactivateAllLevelGoalSignal {};
struct DeactivateLevelMainGoalSignal {};
struct DeactivateLevelSubGoalSignal {
    level::SubGoalType subGoalType;
};

struct ComboAchievedSignal {
    int comboStreak = 0;
};
struct ComboResetSignal {};

struct ShowInGameHUDSignal {};
struct HideInGameHUDSignal {};
/// Booster offers on screen are out of date.
struct UpdateBoosterUiSignal {};

/// A tutorial steers the indecisive customer.
struct IndecisiveCustomerShowDishSignal {};
struct IndecisiveCustomerStopShowTimerSignal {};

}  // namespace corvane::kitchen
