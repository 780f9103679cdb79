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

/// The words that interceptors, trackers and screens agree on.
struct AchievementConstants {
    static constexpr char ActionType[] = "ActionType";
    static constexpr char PerformedOn[] = "PerformedOn";
    static constexpr char Progress[] = "Progress";
    static constexpr char WorldId[] = "WorldId";
    static constexpr char SubWorldId[] = "RestaurantId";
    static constexpr char LevelNo[] = "LevelNo";
    static constexpr char MainFoodType[] = "MainFoodType";
    static constexpr char DishName[] = "DishName";
    /// The names of the items in a dish, copied: the items themselves are gone a frame later.
    static constexpr char DishItems[] = "DishItems";
    /// "Dish", "Beverage" or another kind of food item.
    static constexpr char FoodItemComponent[] = "FoodItemComponent";
    static constexpr char ComboType[] = "ComboType";
    static constexpr char BoosterType[] = "BoosterType";
    static constexpr char StateEvent[] = "StateEvent";
    static constexpr char InGame[] = "InGame";
    static constexpr char ServeDPerformedOnFormat[] = "{0}-{1}";
    static constexpr char ComboFormat[] = "{0}x";
    /// Stands for the target in a milestone's description.
    static constexpr char NumberLabelToReplace[] = "\"X\"";
};

/// A channel of achievement events fed by one signal of the game.
class AchievementSignalIntercepter : public engine::Tracked {
public:
    explicit AchievementSignalIntercepter(ActionType actionType) : actionType(actionType) {}

    /// Adds the action and the place of play where they are missing, and raises the event.
    void Raise(AchievementEvent event);

    const ActionType actionType;
    engine::Event<const AchievementEvent&> channel;
};

/// Counts one action.
class AchievementProgressTracker : public engine::Tracked {
public:
    AchievementProgressTracker(ActionType trackedAction, const AchievementsHolder& achievements,
                               std::vector<AchievementSignalIntercepter*> interceptors);
    ~AchievementProgressTracker() override;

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
    std::vector<AchievementSignalIntercepter*> interceptors;
    std::deque<AchievementEvent> eventQueue;
};

/// Every interceptor, tracker and handler of the game, alive for the whole run. Handlers hand
/// what their tracker raises to these two.
struct BaseAchievementHandler {
    std::function<void(const std::vector<int>&, int)> progress;
    std::function<void(const std::vector<int>&)> reset;
};
class Pipeline {
public:
    Pipeline(const AchievementsHolder& achievements, BaseAchievementHandler sink);
    ~Pipeline();
    /// Runs every queue now.
    void Flush();

    std::vector<std::unique_ptr<AchievementSignalIntercepter>> interceptors;
    std::vector<std::unique_ptr<AchievementProgressTracker>> trackers;
};

/// The two kinds of food that the food trackers tell apart.
bool MatchesServedDish(const std::string& key, const AchievementEvent& event);
bool MatchesCookedDish(const std::string& key, const AchievementEvent& event);

}  // namespace corvane::achievements
