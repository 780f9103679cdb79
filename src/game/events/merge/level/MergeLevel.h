#pragma once

// What the board needs of the level around it: the level's clock and settings, the customers at
// the counters and what they want, and the moments that start, end and restart a level play.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/events/merge/content/EventContent.h"

namespace corvane::merge {

/// How often a second what drains by itself on a level at rest is shown anew: as often as the
/// room's slow movers pose, on the same frames, so that the frames between draw nothing.
inline constexpr double kLevelPosesPerSecond = 15;

/// A new level play has started: the board clears itself and takes input.
struct LevelStartSignal {};
/// Right after `LevelStartSignal`: the basket fills the board.
struct MergeLevelStartSignal {};
/// The level is won or lost: the board stops taking input and the clock has stopped.
struct LevelEndSignal {};
/// Every customer the level needs has come and gone: the basket stops making dishes.
struct AllCustomerExistedSignal {};
/// A revive was paid for and the level goes on: the basket makes dishes again.
struct ContinueLevelGamePlaySignal {};
/// The play is abandoned for a fresh one of the same level.
struct RestartSignal {};
/// The level clock has started or stopped; dishes that perish hold while it stands.
struct GamePlayTimerStartedSignal {};
struct GamePlayTimerStoppedSignal {};

/// A customer has sat down at a counter, which is busy from now on.
struct CustomerEnterSignal {
    int CustomerId = 0;
    std::uint8_t CounterNumber = 0;
    CustomerTypes CustomerType = CustomerTypes::None;
};
/// A customer has left its counter, which is free again; `PendingOrder` dishes were not served.
struct CustomerExitSignal {
    std::uint8_t CounterNumber = 0;
    int CustomerId = 0;
    CustomerTypes CustomerType = CustomerTypes::None;
    int PendingOrder = 0;
};

/// A short text over the board: `TextKey` is looked up, `Text` is shown when it has none.
struct TextToolTipSignal {
    std::string Text;
    std::string TextKey;
};

/// Where a dish goes: the counter of the customer who takes it, and its order's picture of it.
struct ServeTarget {
    int counter = -1;
    Vec2 position;
};

ENUM(LevelState, Hub = 0, Loading = 1, Playing = 2, Deciding = 3, Won = 4, Lost = 5,
     ReviveOffered = 6);

/// The level being played. The board reaches it through `MergeLevel()` while a play lasts.
class IMergeLevel {
public:
    virtual ~IMergeLevel() = default;

    // The level clock: whatever drains or counts down on the board advances by its step, which
    // is 0 while the clock stands (pause, a popup over the board, the level's end).
    virtual float TimeDiff() const = 0;
    virtual bool IsClockRunning() const = 0;
    /// For popups over the board; a stopped clock stops the customers too.
    virtual void StopTimer() = 0;
    virtual void StartTimer() = 0;

    // The level's settings, the level's own where it overrides the event's.
    virtual int CurrentLevel() const = 0;
    virtual GridSize GetGridSize() const = 0;
    virtual DishGenerationSettings GetDishGenerationInfo() const = 0;
    virtual DishDisappearSetting GetDishDisappearSettings() const = 0;
    virtual DishGenerationProbability GetDishGenerationProbability() const = 0;
    virtual std::vector<DishProbability> GetOrderDishAskProbability() const = 0;
    /// The scripted lesson of this level, its step to show now, and the step done.
    virtual const LevelFtueInfo* GetLevelFtue() const = 0;
    virtual const LevelFtueStep* GetFtueStep() const = 0;
    virtual void IncreaseFtueStepForLevel() = 0;
    /// While the lesson runs, patience stands still and the scripted customers come one by one.
    virtual bool IsFtueRunning() const = 0;
    virtual void SetFtueRunning(bool running) = 0;

    // The customers.
    /// What the customers at the counters still want, customer after customer.
    virtual std::vector<Dish> GetOrderedDishes() const = 0;
    /// The customer with the least patience left who wants the dish, or none.
    virtual std::optional<ServeTarget> FindCustomerForDish(const Dish& dish) const = 0;
    /// Hands the dish to the customer at the counter; false when it is refused (not wanted, or
    /// the customer is leaving), and the dish stays on the board.
    virtual bool ServeDish(int counter, const Dish& dish) = 0;
    /// The id of the customer at the counter, or -1.
    virtual int CustomerAt(int counter) const = 0;

    virtual LevelState State() const = 0;
};

/// The level being played, or null on the hub.
IMergeLevel* MergeLevel();

}  // namespace corvane::merge
