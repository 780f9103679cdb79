#pragma once

#include <optional>
#include <string>

#include "game/core/level/GoalResults.h"

namespace corvane::level {

// The two clocks.
struct GameplayTimerStartedSignal {};
struct GameplayTimerStoppedSignal {};
struct GameplayTimerEndedSignal {};  ///< the time limit has passed
struct CustomerSpawnTimeStartedSignal {};
struct CustomerSpawnTimeStoppedSignal {};
/// Stops the clocks, and with them everything else that moves in game time.
struct GameplayPauseSignal {};
struct GameplayStartSignal {};

/// The level clock and, within it, the customers' clock, which can be held on its own.
class IGameplayClock {
public:
    virtual ~IGameplayClock() = default;

    virtual void StartTimer(bool startCustomerSpawnTimer) = 0;
    virtual void StopTimer() = 0;
    /// It is announced with the next tick.
    virtual void StartCustomerSpawnTimer() = 0;
    virtual void StopCustomerSpawnTimer() = 0;
};
/// The running level's clock; empty outside a level.
Ref<IGameplayClock> GameplayClock();

/// The running level's sub-goals, as far as they went.
class ILevelGoals {
public:
    virtual ~ILevelGoals() = default;

    virtual std::optional<LevelSubGoalResultData> TryGetFailedSubGoal() const = 0;
    virtual std::optional<LevelSubGoalResultData> TryGetSubGoalResultData(
        SubGoalType type) const = 0;
};
/// Empty outside a level.
Ref<ILevelGoals> LevelGoals();

// Score and goals.
struct LevelScoreDataUpdatedSignal {};
struct OnLevelGoalReachedSignal {};  ///< the main goal's score was recomputed, reached or not
struct LevelSubGoalFailedSignal {};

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
/// The one seam of a level's end, fired last inside the grant that settles it: won at its verdict
/// (a story level, or a mode's, as `CurrentLevelMode` says), or a story level lost for good or
/// given up. A feature that adds to the end or counts it (the coins, the followers at stake, gems
/// in a bank, an event's points, a quest's or an achievement's progress, the difficulty) credits
/// or saves its part here, so that it is on disk with the level's result and a kill pays it
/// exactly once. Screens that show it later only show it.
struct LevelEndGrantSignal {
    bool isWon = false;
    /// Won at a level of the story, whose coins and score are due; no mode's level.
    bool isStoryWin = false;
};
struct LevelLostSignal {};  ///< a level is lost for good
/// A story level is decided as lost and the offer to play on follows, inside the step of its
/// verdict: a feature owes under `kOfferedLossTold` (`persistence::Owe`) what it would tell of the
/// loss, which leaves at the next launch if the game goes away before the player's choice.
struct LevelLossOfferedSignal {};
inline constexpr const char* kOfferedLossTold = "offered_loss";
/// A story level lost at its verdict is played on, inside the step that pays for the play-on (a
/// booster, gems or a video): what the play-on tells of the loss is told in it.
struct LevelPlayedOnSignal {};
struct OnRetryLevelSignal {};
/// A level is asked to start, from the pre-level screen, a replay or a retry: its life is spent
/// and its start event raised. Boosters enabled now take part in it.
struct LevelStartRequestedSignal {};
struct RestaurantUnlockedSignal {};
/// A mode whose levels are not the story's names the one that plays, for the pause menu.
struct LevelTitleQuery {
    std::string title;
};

// The HUD and the level's screens.
struct ShowInGameHUDSignal {};
/// A tutorial opens the kitchen: the HUD shows the level's goal and clock, not yet tappable.
struct PrepareInGameHUDSignal {};
struct HideInGameHUDSignal {};
struct UpdateBoosterUiSignal {};
struct UpdateUpgradeBtnCalloutSignal {};

/// The longest streak of the running level's combos; empty outside a level.
std::optional<int> MaxComboStreak();

/// Ends every booster in use, as leaving a level does; the booster manager answers when done.
struct DeactivateAllBoosterSignal {};
struct DeactivatedAllBoosterSignal {};

}  // namespace corvane::level
