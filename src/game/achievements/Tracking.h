#pragma once

// From play to progress. An interceptor hears one signal of the game and describes it as an event:
// the action, what it was performed on, by how much, and where. The trackers that listen to it
// queue the event and, one frame later, find the achievements that it reaches; their handlers add
// the progress.

#include <deque>
#include <memory>
#include <set>

#include "engine/scene/Callback.h"
#include "game/achievements/Definitions.h"
#include "game/core/signals/BaseSignalMetaData.h"

namespace corvane::achievements {

using AchievementEvent = core::BaseSignalMetaData;

/// The words that interceptors and trackers agree on.
namespace keys {
inline constexpr char kActionType[] = "ActionType";
inline constexpr char kPerformedOn[] = "PerformedOn";
inline constexpr char kProgress[] = "Progress";
inline constexpr char kWorldId[] = "WorldId";
inline constexpr char kSubWorldId[] = "RestaurantId";
inline constexpr char kLevelNo[] = "LevelNo";
inline constexpr char kMainFoodType[] = "MainFoodType";
inline constexpr char kDishName[] = "DishName";
/// The names of the items in a dish, copied: the items themselves are gone a frame later.
inline constexpr char kDishItems[] = "DishItems";
/// "Dish", "Beverage" or another kind of food item.
inline constexpr char kFoodItemKind[] = "FoodItemComponent";
inline constexpr char kComboType[] = "ComboType";
inline constexpr char kBoosterType[] = "BoosterType";
inline constexpr char kStateEvent[] = "StateEvent";
}  // namespace keys

/// A channel of achievement events fed by one signal of the game.
class Interceptor : public engine::Tracked {
public:
    explicit Interceptor(ActionType actionType) : actionType(actionType) {}

    /// Adds the action and the place of play where they are missing, and raises the event.
    void Raise(AchievementEvent event);

    const ActionType actionType;
    engine::Event<const AchievementEvent&> channel;
};

/// Counts one action.
class Tracker : public engine::Tracked {
public:
    Tracker(ActionType trackedAction, const AchievementsHolder& achievements,
            std::vector<Interceptor*> interceptors);
    ~Tracker() override;

    /// Off while a day of the calendar mode is played.
    static inline bool TrackAchievements = true;

    void OnEventReceived(const AchievementEvent& event);
    /// Runs the queue now; the game does it a frame after the first event.
    void Process();

    engine::Event<const std::vector<int>&, int> OnProgressAchievement;
    engine::Event<const std::vector<int>&, int> OnResetAchievement;

protected:
    virtual void Processor(const AchievementEvent& event);
    virtual void CustomFilter(const AchievementEvent&) {}
    /// Action, place and PerformedOn: fills the reached ids and the amount.
    void BaseFilter(const AchievementEvent& event);
    void DetermineProgressible(unsigned world, unsigned restaurant, int achievementId);
    bool InScope(int achievementId, unsigned world, unsigned restaurant) const;
    void ProgressAchievements(int amount);
    /// The definitions of the tracked action, by PerformedOn; null until there are some.
    const std::map<std::string, std::vector<int>>* Tracked();

    const ActionType trackedAction;
    const AchievementsHolder& achievements;
    std::set<int> achievementIdsThatProgressed;
    int progress = 0;

private:
    std::vector<Interceptor*> interceptors;
    std::deque<AchievementEvent> eventQueue;
};

/// Every interceptor, tracker and handler of the game, alive for the whole run. Handlers hand
/// what their tracker raises to these two.
struct ProgressSink {
    std::function<void(const std::vector<int>&, int)> progress;
    std::function<void(const std::vector<int>&)> reset;
};
class Pipeline {
public:
    Pipeline(const AchievementsHolder& achievements, ProgressSink sink);
    ~Pipeline();
    /// Runs every queue now.
    void Flush();

    std::vector<std::unique_ptr<Interceptor>> interceptors;
    std::vector<std::unique_ptr<Tracker>> trackers;
};

/// The two kinds of food that the food trackers tell apart.
bool MatchesServedDish(const std::string& key, const AchievementEvent& event);
bool MatchesCookedDish(const std::string& key, const AchievementEvent& event);

}  // namespace corvane::achievements
