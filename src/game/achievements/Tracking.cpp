/*
 * Turns signals of the game into progress on achievements. An interceptor listens to one signal,
 * fills an event and raises it on its channel; the trackers on that channel queue it and process
 * it in the next frame, or at once on Flush. Each tracker serves one action: it looks up the
 * achievements that count the action, keeps those whose scope fits the world and restaurant
 * stamped on the event, and hands their ids with an amount to the sink given to Pipeline. Events
 * that arrive while TrackAchievements is off are dropped; entering the world map turns it on.
 * Interceptors have to outlive the trackers that listen to them.
 */
#include "game/achievements/Tracking.h"

#include <cmath>
#include <optional>

#include "engine/support/Boundary.h"
#include "engine/support/Preferences.h"
#include "game/core/Core.h"
#include "game/core/customers/CustomerSignals.h"
#include "game/core/customers/Customers.h"
#include "game/core/kitchen/Food.h"
#include "game/core/kitchen/KitchenSignals.h"
#include "game/core/kitchen/ServeSignals.h"
#include "game/core/level/LevelMode.h"
#include "game/core/level/LevelScoreDataSO.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/level/Levels.h"
#include "game/core/signals/CommonSignals.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/core/states/WorldMapStateSignals.h"
#include "game/core/time/CoroutineScheduler.h"
#include "game/level/public/LevelStatus.h"
#include "game/persistence/level/BoosterSignals.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/upgrades/public/UpgradeSignals.h"

namespace corvane::achievements {

namespace {

// WinWithBoosterAchievementTracker compares the state in its events with this same text, so the
// two must change together.
const flow::State kLoadRestaurantState{"LoadRestaurant"};
/// The states whose coming to the top the win-with-booster count follows.
const flow::State* const kFollowedStates[] = {
    &level::kGameplayState, &flow::WorldMapStateManager::kState, &kLoadRestaurantState};

constexpr char kLogTag[] = "Achievements";
// Holds "True" from the start of a level until its status changes again. It is kept in the
// preferences so that the next run of the game can still see a level that was cut off.
constexpr char kGameInProgressKey[] = "isGameInProgress";

using level::GameLevelStatus;
using level::LevelProgressManager;

/// The text before the first hyphen, and the rest.
std::pair<std::string, std::string> SplitKey(const std::string& key) {
    // Only the first hyphen splits: "A-B-C" gives "A" and "B-C", and a key without one gives an
    // empty rest.
    const auto hyphen = key.find('-');
    if (hyphen == std::string::npos) return {key, ""};
    return {key.substr(0, hyphen), key.substr(hyphen + 1)};
}

// Splits at each underscore: "A_B" gives "A" and "B". Empty pieces are kept, so the result has at
// least one element, even for an empty text.
std::vector<std::string> SplitNames(const std::string& text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('_', start)) != std::string::npos; start = end + 1) {
        names.push_back(text.substr(start, end - start));
    }
    names.push_back(text.substr(start));
    return names;
}

/// What a food item is, copied into the event.
void DescribeFood(AchievementEvent& event, const kitchen::FoodFacts& food) {
    const std::string type = EnumName(food.type);
    event.TrySetValue(AchievementConstants::PerformedOn,
                      Format(AchievementConstants::ServeDPerformedOnFormat, type, food.name));
    // The main type is stored as its enum but the kind as text, because MatchesServedDish and
    // MatchesCookedDish ask for them in those types.
    event.AddUpdateValue(AchievementConstants::MainFoodType, food.type);
    event.AddUpdateValue(AchievementConstants::DishName, food.name);
    event.AddUpdateValue(AchievementConstants::FoodItemComponent, std::string(EnumName(food.kind)));
    event.AddUpdateValue(AchievementConstants::DishItems, food.parts);
}

// Answers an empty name for a null object, and the object's own name when no food can be described
// on it, so the event still has something to look up.
std::string NameOfPreparable(const Ref<GameObject>& object) {
    if (!object) return {};
    const auto food = kitchen::Describe(kitchen::FoodItemOf(kitchen::PreparableOn(object)));
    if (food) return food->name;
    Log::Warning(kLogTag, "The object has no food to name: its own name counts");
    return object->Name();
}

// Uses the inherited Processor as it stands, for actions where looking up PerformedOn is enough to
// find the achievements.
class GenericTracker final : public AchievementProgressTracker {
    using AchievementProgressTracker::AchievementProgressTracker;
};

/// Wins add to win streaks and end loss streaks, losses the other way round.
class StreakAchievementProgressTracker final : public AchievementProgressTracker {
    using AchievementProgressTracker::AchievementProgressTracker;
    void Processor(const AchievementEvent& event) override {
        // Leaves the amount, +1 for a win or -1 for a loss, in progress, and the ids in scope in
        // achievementIdsThatProgressed. Both lists below are sorted out of those.
        BaseFilter(event);
        std::vector<int> progressed;
        std::vector<int> reset;
        for (const int id : achievementIdsThatProgressed) {
            const AchievementDataObject* definition = achievements.Find(id);
            if (!definition || definition->milestones.empty() || progress == 0) continue;
            // The sign of the first milestone's condition tells which streak is meant: below 0
            // counts losses, otherwise wins. A win (+1) therefore progresses an achievement with
            // condition 5 and resets one with condition -3.
            const int condition = definition->milestones.front().MilestoneCondition;
            ((progress < 0) == (condition < 0) ? progressed : reset).push_back(id);
        }
        if (progress == 0) return;
        OnProgressAchievement.Invoke(progressed, progress);
        OnResetAchievement.Invoke(reset, 0);
    }
};

/// Of 3x, 4x and 5x only the highest reached in one streak counts.
class ComboAchievementTracker final : public AchievementProgressTracker {
    using AchievementProgressTracker::AchievementProgressTracker;
    // Each step of a streak arrives as its own event, so a higher combo takes back what the step
    // below gave. A streak that goes through 3, 4 and 5 gives 1 to 3x, moves it to 4x and then to
    // 5x, and ends with 1 on 5x alone. At 3 there is nothing below to undo.
    void Processor(const AchievementEvent& event) override {
        BaseFilter(event);
        std::vector<int> undo;
        const auto combo = event.TryGetValue<int>(AchievementConstants::ComboType);
        const auto* tracked = Tracked();
        if (combo && tracked && (*combo == 4 || *combo == 5)) {
            // What the lower combo of this streak gave, where it gave it: in this restaurant's
            // achievements, not in those of every restaurant.
            const auto lower = tracked->find(Format(AchievementConstants::ComboFormat, *combo - 1));
            const auto world =
                event.TryGetValue<unsigned>(AchievementConstants::WorldId).value_or(0);
            const auto restaurant =
                event.TryGetValue<unsigned>(AchievementConstants::SubWorldId).value_or(0);
            for (const int id : lower != tracked->end() ? lower->second : std::vector<int>{}) {
                if (InScope(id, world, restaurant)) undo.push_back(id);
            }
        }
        OnProgressAchievement.Invoke(
            {achievementIdsThatProgressed.begin(), achievementIdsThatProgressed.end()}, progress);
        // The list may be empty; Pipeline passes empty lists no further.
        OnProgressAchievement.Invoke(undo, -1);
    }
};

/// Dishes by their kind, their name or their ingredients.
class FoodTracker final : public AchievementProgressTracker {
public:
    // The matcher decides which keys fit an event. It is a plain function pointer, so it can hold
    // no state of its own.
    FoodTracker(ActionType action, const AchievementsHolder& achievements,
                std::vector<AchievementSignalIntercepter*> interceptors,
                bool (*matches)(const std::string&, const AchievementEvent&))
        : AchievementProgressTracker(action, achievements, std::move(interceptors)),
          matches(matches) {}

private:
    void Processor(const AchievementEvent& event) override {
        // Takes the place of BaseFilter: the keys here are patterns such as a type with a list of
        // ingredients, which an exact lookup of PerformedOn would not find.
        CustomFilter(event);
        if (progress != 0) ProgressAchievements(progress);
    }
    void CustomFilter(const AchievementEvent& event) override {
        const auto action = event.TryGetValue<ActionType>(AchievementConstants::ActionType);
        const auto amount = event.TryGetValue<int>(AchievementConstants::Progress);
        const auto* tracked = Tracked();
        if (!action || *action != trackedAction || !amount || !tracked) return;
        // Set before anything has matched, so a dish that fits no key still reaches
        // ProgressAchievements, with an empty list that Pipeline does not forward.
        progress = *amount;
        const auto world = event.TryGetValue<unsigned>(AchievementConstants::WorldId).value_or(0);
        const auto restaurant =
            event.TryGetValue<unsigned>(AchievementConstants::SubWorldId).value_or(0);
        // Goes through every key of the action, since several can fit one dish, for example the
        // one for its whole type and the one for its name.
        for (const auto& [key, ids] : *tracked) {
            if (!matches(key, event)) continue;
            for (const int id : ids) DetermineProgressible(world, restaurant, id);
        }
    }

    bool (*matches)(const std::string&, const AchievementEvent&);
};

/// Levels won with boosters on: the boosters of the visit, counted at the win's verdict.
class WinWithBoosterAchievementTracker final : public AchievementProgressTracker {
    using AchievementProgressTracker::AchievementProgressTracker;
    // Gathers boosters from one kind of event and waits for the win in another; PerformedOn tells
    // the kinds apart. The amount in the events is 0 and is not read: progress is set here, to 1
    // for a win.
    void Processor(const AchievementEvent& event) override {
        const auto performedOn = event.TryGetValue<std::string>(AchievementConstants::PerformedOn);
        if (performedOn == AchievementConstants::BoosterType) {
            const auto booster =
                event.TryGetValue<persistence::BoosterTypes>(AchievementConstants::BoosterType);
            // A booster activated twice in one visit is listed once.
            if (booster &&
                std::ranges::find(activatedBoosters, *booster) == activatedBoosters.end()) {
                activatedBoosters.push_back(*booster);
            }
            return;
        }
        const auto state = event.TryGetValue<std::string>(AchievementConstants::StateEvent);
        if (performedOn != AchievementConstants::StateEvent || !state) return;
        // States before the first Gameplay are passed over and do not clear the list, so boosters
        // activated on the way into that level still count.
        if (!isInGameplay) {
            isInGameplay = *state == "Gameplay";
        } else if (*state == "WorldMap" || *state == "LoadRestaurant") {
            // Back on the map or loading a restaurant, the visit is over, and its boosters must
            // not count for a win in the next one.
            activatedBoosters.clear();
            progress = 0;
        } else if (*state == "LevelWin") {
            progress = 1;
        }
        // Process puts progress back to 0 after each event, so only the event that carries
        // LevelWin gets past this line.
        if (progress == 0) return;
        CustomFilter(event);
        ProgressAchievements(progress);
    }
    void CustomFilter(const AchievementEvent& event) override {
        const auto* tracked = Tracked();
        // A win without boosters leaves the id list empty here, and so nothing is progressed.
        if (activatedBoosters.empty() || progress == 0 || !tracked) return;
        const auto world = event.TryGetValue<unsigned>(AchievementConstants::WorldId).value_or(0);
        const auto restaurant =
            event.TryGetValue<unsigned>(AchievementConstants::SubWorldId).value_or(0);
        const auto common = tracked->find(kCommon);
        for (const persistence::BoosterTypes booster : activatedBoosters) {
            // A booster counts for the achievements under its own name and for those under Common.
            // The test on the key keeps Common from being gone through twice.
            const auto own = tracked->find(EnumName(booster));
            if (own != tracked->end() && own->first != kCommon) {
                for (const int id : own->second) DetermineProgressible(world, restaurant, id);
            }
            if (common != tracked->end()) {
                for (const int id : common->second) DetermineProgressible(world, restaurant, id);
            }
        }
    }

    std::vector<persistence::BoosterTypes> activatedBoosters;
    bool isInGameplay = false;
};

/// Subscribes an interceptor to a bus signal; `describe` fills the event.
template <class Signal, class Describe>
AchievementSignalIntercepter* Listen(
    std::vector<std::unique_ptr<AchievementSignalIntercepter>>& all, ActionType action,
    Describe describe) {
    // The vector owns the interceptor through a pointer, so the raw pointer captured below stays
    // valid when the vector grows.
    AchievementSignalIntercepter* interceptor =
        all.emplace_back(std::make_unique<AchievementSignalIntercepter>(action)).get();
    // The interceptor is also the owner of the subscription, which is how ~Pipeline finds and ends
    // it.
    SignalManager::Subscribe<Signal>(interceptor, [interceptor, describe](const Signal& signal) {
        AchievementEvent event;
        describe(signal, event);
        // Raised even when describe left the event bare, as for a status other than a win. The
        // trackers drop an event that lacks the PerformedOn or the amount they need.
        interceptor->Raise(std::move(event));
    });
    return interceptor;
}

/// As `Listen`, on the end of a won level of the story: what its score and coins count for.
template <class Describe>
AchievementSignalIntercepter* ListenToStoryWins(
    std::vector<std::unique_ptr<AchievementSignalIntercepter>>& all, ActionType action,
    Describe describe) {
    AchievementSignalIntercepter* interceptor =
        all.emplace_back(std::make_unique<AchievementSignalIntercepter>(action)).get();
    SignalManager::Subscribe<level::LevelEndGrantSignal>(
        interceptor, [interceptor, describe](const level::LevelEndGrantSignal& end) {
            // Nothing is raised for other level ends, so every tracker fed from here can take the
            // event itself as proof of a story win.
            if (!end.isStoryWin) return;
            AchievementEvent event;
            describe(end, event);
            interceptor->Raise(std::move(event));
        });
    return interceptor;
}

AchievementSignalIntercepter* Make(std::vector<std::unique_ptr<AchievementSignalIntercepter>>& all,
                                   ActionType action) {
    // Subscribes to nothing: the caller has to connect the source and call Raise, for sources that
    // Listen does not cover.
    return all.emplace_back(std::make_unique<AchievementSignalIntercepter>(action)).get();
}

/// Whether the story's level now being won is past the restaurant's own levels.
std::string LevelKind() { return level::Levels().IsInfiniteLevel() ? "Infinite" : "Normal"; }

/// Seconds spent in the game: its frames, while it is in front of the player. Time in the
/// background, or paused, is not spent in it, and a suspend, however long, adds no frame time.
double secondsInGame = 0;
void CountSecondsInGame() {
    // Unscaled time, so a changed game speed does not stretch or shrink what is counted.
    if (Frame::HasFocus()) secondsInGame += Clock::UnscaledDeltaTime();
}
const engine::FrameHook secondsInGameHook(engine::Phase::Input, &CountSecondsInGame);

}  // namespace

// Stamps the action and the place when the event happens, not when it is processed: trackers run
// up to a frame later, when the player may already be in another restaurant.
void AchievementSignalIntercepter::Raise(AchievementEvent event) {
    event.TrySetValue(AchievementConstants::ActionType, actionType);
    const unsigned world = LevelProgressManager::GetCurrentWorld();
    const unsigned restaurant = LevelProgressManager::GetCurrentRestaurant();
    event.TrySetValue(AchievementConstants::WorldId, world);
    event.TrySetValue(AchievementConstants::SubWorldId, restaurant);
    event.TrySetValue(AchievementConstants::LevelNo,
                      LevelProgressManager::GetLevel(world, restaurant));
    channel.Invoke(event);
}

AchievementProgressTracker::AchievementProgressTracker(
    ActionType trackedAction, const AchievementsHolder& achievements,
    std::vector<AchievementSignalIntercepter*> interceptors)
    : trackedAction(trackedAction),
      achievements(achievements),
      interceptors(std::move(interceptors)) {
    // The parameter of the same name has been moved from and hides the member, hence this->.
    // Without it, the loop would run over the emptied vector and register nothing.
    for (AchievementSignalIntercepter* interceptor : this->interceptors) {
        interceptor->channel.Add(this, &AchievementProgressTracker::OnEventReceived);
    }
}

AchievementProgressTracker::~AchievementProgressTracker() {
    // The channels hold a pointer to this tracker, so it has to leave them before it goes. That
    // needs the interceptors to be alive still.
    for (AchievementSignalIntercepter* interceptor : interceptors) {
        interceptor->channel.Remove(this, &AchievementProgressTracker::OnEventReceived);
    }
}

void AchievementProgressTracker::OnEventReceived(const AchievementEvent& event) {
    if (!TrackAchievements) return Log::Debug(kLogTag, "Not tracking achievements");
    // The event is copied, since the reference belongs to the caller and processing comes later.
    eventQueue.push_back(event);
    // Only the event that makes the queue non-empty schedules a run; the ones after it are taken
    // along by the same run, because Process empties the queue.
    if (eventQueue.size() == 1)
        CoroutineScheduler::RunInNextFrame({this, &AchievementProgressTracker::Process});
}

void AchievementProgressTracker::Process() {
    while (!eventQueue.empty()) {
        // Taken out before it is processed, so an event that fails is not tried again, and events
        // raised during processing can join the queue without harm to this one.
        const AchievementEvent event = std::move(eventQueue.front());
        eventQueue.pop_front();
        // One event that fails costs no other.
        Guard(kLogTag, [&] { Processor(event); });
        // Cleared even after a failed event, or its ids and amount would leak into the next one.
        achievementIdsThatProgressed.clear();
        progress = 0;
    }
}

const std::map<std::string, std::vector<int>>* AchievementProgressTracker::Tracked() {
    return achievements.GetAchievementMapByActionType(trackedAction);
}

// The filters decide who progresses and by how much; a progress still at 0 means that the event
// was not for this tracker or counts nothing. Subclasses that need other steps replace the whole
// method.
void AchievementProgressTracker::Processor(const AchievementEvent& event) {
    BaseFilter(event);
    CustomFilter(event);
    if (progress != 0) ProgressAchievements(progress);
}

void AchievementProgressTracker::BaseFilter(const AchievementEvent& event) {
    const auto action = event.TryGetValue<ActionType>(AchievementConstants::ActionType);
    const auto* tracked = Tracked();
    if (!action || *action != trackedAction || !tracked) return;
    // Raise has stamped both on the event, so they are read as required values; PerformedOn and
    // the amount depend on the source and may be absent.
    const unsigned world = event.GetValue<unsigned>(AchievementConstants::WorldId);
    const unsigned restaurant = event.GetValue<unsigned>(AchievementConstants::SubWorldId);
    const auto performedOn = event.TryGetValue<std::string>(AchievementConstants::PerformedOn);
    const auto amount = event.TryGetValue<int>(AchievementConstants::Progress);
    if (!performedOn || !amount) return;
    // Set only once every check has passed, so an event turned away above leaves progress at 0.
    progress = *amount;
    const auto general = tracked->find(kCommon);
    const auto specific = tracked->find(*performedOn);
    // A specific key and Common both count: burning a dish named X progresses the achievements for
    // X and those for anything. An event performed on Common itself goes only through the general
    // list.
    if (specific != tracked->end() && *performedOn != kCommon) {
        for (const int id : specific->second) DetermineProgressible(world, restaurant, id);
    }
    if (general != tracked->end()) {
        for (const int id : general->second) DetermineProgressible(world, restaurant, id);
    }
}

bool AchievementProgressTracker::InScope(int achievementId, unsigned world,
                                         unsigned restaurant) const {
    // With a definition for world 2 and restaurant 0, any restaurant of world 2 fits; with world 2
    // and restaurant 3, only that one does. World 0 fits everywhere, and an unknown id nowhere.
    const AchievementDataObject* definition = achievements.Find(achievementId);
    return definition &&
           (definition->WorldIndex == 0 ||
            (definition->SubWorldIndex == 0 && world == definition->WorldIndex) ||
            (world == definition->WorldIndex && restaurant == definition->SubWorldIndex));
}

void AchievementProgressTracker::DetermineProgressible(unsigned world, unsigned restaurant,
                                                       int achievementId) {
    if (InScope(achievementId, world, restaurant))
        achievementIdsThatProgressed.insert(achievementId);
}

void AchievementProgressTracker::ProgressAchievements(int amount) {
    OnProgressAchievement.Invoke(
        {achievementIdsThatProgressed.begin(), achievementIdsThatProgressed.end()}, amount);
}

bool MatchesServedDish(const std::string& key, const AchievementEvent& event) {
    // A key reads type-rest, where the rest is Common, a dish name or ingredients joined by
    // underscores.
    const auto [type, rest] = SplitKey(key);
    const auto mainType =
        event.TryGetValue<kitchen::FoodItemType>(AchievementConstants::MainFoodType)
            .value_or(kitchen::FoodItemType::Default);
    if (type != EnumName(mainType)) return false;
    const auto name = event.TryGetValue<std::string>(AchievementConstants::DishName);
    // Either form settles it for any kind of food; only the list of ingredients below is limited
    // to dishes.
    if (rest == kCommon || rest == name) return true;
    const auto kind = event.TryGetValue<std::string>(AchievementConstants::FoodItemComponent);
    if (kind == "Dish") {
        const auto items =
            event.TryGetValue<std::vector<std::string>>(AchievementConstants::DishItems);
        if (!items) return false;
        // The wanted ingredients need only be among those served: a rest of "A_B" fits a dish of
        // A, B and C. MatchesCookedDish is stricter.
        return std::ranges::all_of(SplitNames(rest), [&](const std::string& wanted) {
            return std::ranges::find(*items, wanted) != items->end();
        });
    }
    return false;
}

bool MatchesCookedDish(const std::string& key, const AchievementEvent& event) {
    const auto [type, rest] = SplitKey(key);
    // Unlike serving, cooking counts nothing but dishes, so this test comes before the type, the
    // name and Common.
    if (event.TryGetValue<std::string>(AchievementConstants::FoodItemComponent) != "Dish")
        return false;
    const auto mainType =
        event.TryGetValue<kitchen::FoodItemType>(AchievementConstants::MainFoodType);
    if (!mainType || type != EnumName(*mainType)) return false;
    if (rest == kCommon || rest == event.TryGetValue<std::string>(AchievementConstants::DishName))
        return true;
    auto wanted = SplitNames(rest);
    auto items = event.TryGetValue<std::vector<std::string>>(AchievementConstants::DishItems)
                     .value_or(std::vector<std::string>{});
    // Sorting both lists makes the order irrelevant but keeps the comparison exact: "A_B" fits a
    // dish of B and A, but not one of A, B and C, nor one with A twice.
    std::ranges::sort(wanted);
    std::ranges::sort(items);
    return wanted == items;
}

// Builds the interceptors first and the trackers after them, because a tracker registers on its
// interceptors' channels in its constructor.
Pipeline::Pipeline(const AchievementsHolder& achievements, BaseAchievementHandler sink) {
    using namespace level;
    auto& all = interceptors;
    // Makes a describe function for one score category. The category is captured as a bare
    // pointer, so it has to be a string that lives as long as the subscription, such as a literal.
    const auto score = [](const char* category) {
        return [category](const LevelEndGrantSignal&, AchievementEvent& event) {
            const auto data = Resources::Only<LevelScoreDataSO>();
            const auto found = Resources::Load<ScoreCategory>(category);
            event.AddUpdateValue(AchievementConstants::PerformedOn, std::string(category));
            // Without the score data or a value for the category, no amount is set, and BaseFilter
            // then drops the event.
            if (data && found && data->TryGetValue(found)) {
                event.AddUpdateValue(AchievementConstants::Progress, data->ValueOf(found));
            }
        };
    };
    AchievementSignalIntercepter* combo = Listen<ComboAchievedSignal>(
        all, ActionType::Combo, [](const ComboAchievedSignal& signal, AchievementEvent& event) {
            event.AddUpdateValue(AchievementConstants::PerformedOn,
                                 Format(AchievementConstants::ComboFormat, signal.streak));
            event.AddUpdateValue(AchievementConstants::Progress, 1);
            // The bare number goes along with the formatted key, because ComboAchievementTracker
            // calculates the combo below from it.
            event.AddUpdateValue(AchievementConstants::ComboType, signal.streak);
        });
    AchievementSignalIntercepter* purchaseUpgrade = Listen<upgrades::UpgradeCompletedSignalData>(
        all, ActionType::PurchaseUpgrade, [](const auto& signal, AchievementEvent& event) {
            event.AddUpdateValue(AchievementConstants::PerformedOn, signal.upgradeItem->id);
            event.AddUpdateValue(AchievementConstants::Progress, 1);
        });
    // The remaining time is a fraction of seconds, which no tracker reads as a count.
    AchievementSignalIntercepter* speedUp = Listen<upgrades::UpgradeCompletedSignalData>(
        all, ActionType::SpeedUp, [](const auto& signal, AchievementEvent& event) {
            event.AddUpdateValue(AchievementConstants::PerformedOn, std::string("Delivery"));
            const double remaining = signal.upgradeItem->timeRemainingForDelivery;
            if (remaining > 0) {
                event.AddUpdateValue(AchievementConstants::Progress, remaining);
            } else {
                event.AddUpdateValue(AchievementConstants::Progress, 0);
            }
        });
    AchievementSignalIntercepter* burnt = Listen<kitchen::PreparationRuinedSignal>(
        all, ActionType::BurnDish, [](const auto& signal, AchievementEvent& event) {
            const auto entity = signal.preparableEntity;
            event.AddUpdateValue(AchievementConstants::PerformedOn,
                                 NameOfPreparable(kitchen::ObjectOf(entity)));
            // The status is read again from the entity; anything not ruined by now gives 0, which
            // progresses nothing.
            const bool isRuined =
                entity && kitchen::StatusOf(entity) == kitchen::PreparationStatus::Ruined;
            event.AddUpdateValue(AchievementConstants::Progress, isRuined ? 1 : 0);
        });
    AchievementSignalIntercepter* cooked = Listen<kitchen::AddedEntityToEntityData>(
        all, ActionType::Cooked, [](const auto& signal, AchievementEvent& event) {
            // The dish is looked for on the entity that received the addition, then on the added
            // one. If neither has a dish, the event carries no kind of food, and MatchesCookedDish
            // turns it away.
            auto dish = kitchen::Describe(kitchen::DishOn(signal.entityAddedOn));
            if (!dish) dish = kitchen::Describe(kitchen::DishOn(signal.entityAdded));
            if (dish) DescribeFood(event, *dish);
            event.AddUpdateValue(AchievementConstants::Progress, 1);
        });
    AchievementSignalIntercepter* served = Listen<kitchen::SuccessfulFoodItemServeResultData>(
        all, ActionType::ServeD, [](const auto& signal, AchievementEvent& event) {
            if (const auto food = kitchen::Describe(signal.foodItem)) DescribeFood(event, *food);
            event.AddUpdateValue(AchievementConstants::Progress, 1);
        });
    AchievementSignalIntercepter* tips = ListenToStoryWins(all, ActionType::Tip, score("Tips"));
    AchievementSignalIntercepter* likes = ListenToStoryWins(all, ActionType::Score, score("Likes"));
    AchievementSignalIntercepter* earned = ListenToStoryWins(
        all, ActionType::Earned, [](const LevelEndGrantSignal&, AchievementEvent& event) {
            event.AddUpdateValue(AchievementConstants::PerformedOn, std::string("Coins"));
            const auto data = Resources::Only<LevelScoreDataSO>();
            event.AddUpdateValue(AchievementConstants::Progress,
                                 data ? data->GetScoreToCurrency(false) : 0);
        });
    AchievementSignalIntercepter* completion = ListenToStoryWins(
        all, ActionType::LevelCompletion, [](const LevelEndGrantSignal&, AchievementEvent& event) {
            event.AddUpdateValue(AchievementConstants::PerformedOn, LevelKind());
            event.AddUpdateValue(AchievementConstants::Progress, 1);
        });
    AchievementSignalIntercepter* trashed = Listen<kitchen::TrashingSignal>(
        all, ActionType::Trashed,
        [](const kitchen::TrashingSignal& signal, AchievementEvent& event) {
            event.AddUpdateValue(AchievementConstants::PerformedOn,
                                 NameOfPreparable(signal.gameObject));
            // Only food that is trashed immediately counts; any other trashing is raised with 0
            // and makes no progress.
            event.AddUpdateValue(AchievementConstants::Progress, signal.trashImmediately ? 1 : 0);
        });
    AchievementSignalIntercepter* winConditional = Listen<UpdateLevelStatusSignal>(
        all, ActionType::WinConditional,
        [](const UpdateLevelStatusSignal& signal, AchievementEvent& event) {
            if (signal.status != GameLevelStatus::Win) return;
            event.AddUpdateValue(AchievementConstants::PerformedOn, std::string("Level"));
            event.AddUpdateValue(AchievementConstants::Progress, 1);
        });
    // Shared by the two interceptors below, which raise the same event under different actions. A
    // missing container leaves the event bare, so it is dropped.
    const auto happyGuest = [](const customers::SpecialCustomerHappyExitSignalData& signal,
                               AchievementEvent& event) {
        if (!signal.customerContainer) return;
        event.AddUpdateValue(AchievementConstants::PerformedOn,
                             EnumName(customers::TypeOf(signal.customerContainer)));
        event.AddUpdateValue(AchievementConstants::Progress, 1);
    };
    // Special guests served happily in the calendar's boss waves: by kind, and as a condition of
    // winning.
    AchievementSignalIntercepter* customerServed =
        Listen<customers::SpecialCustomerHappyExitSignalData>(all, ActionType::ServeC, happyGuest);
    AchievementSignalIntercepter* winConditionalLevel =
        Listen<customers::SpecialCustomerHappyExitSignalData>(all, ActionType::WinConditional,
                                                              happyGuest);
    AchievementSignalIntercepter* boosterForWin = Listen<ActivatedBoosterSignal>(
        all, ActionType::WinWithBooster,
        [](const ActivatedBoosterSignal& signal, AchievementEvent& event) {
            event.AddUpdateValue(AchievementConstants::PerformedOn,
                                 std::string(AchievementConstants::BoosterType));
            event.AddUpdateValue(AchievementConstants::Progress, 0);
            // Stored as the enum, not as its name, since the tracker asks for it in that type.
            event.AddUpdateValue(AchievementConstants::BoosterType, signal.BoosterType);
        });
    // The win counts at its verdict, so that it is saved with the level's grant.
    AchievementSignalIntercepter* winForBooster = Listen<UpdateLevelStatusSignal>(
        all, ActionType::WinWithBooster,
        [](const UpdateLevelStatusSignal& signal, AchievementEvent& event) {
            if (signal.status != GameLevelStatus::Win) return;
            event.AddUpdateValue(AchievementConstants::PerformedOn,
                                 std::string(AchievementConstants::StateEvent));
            event.AddUpdateValue(AchievementConstants::Progress, 0);
            event.AddUpdateValue(AchievementConstants::StateEvent, std::string("LevelWin"));
        });
    AchievementSignalIntercepter* booster = Listen<ActivatedBoosterSignal>(
        all, ActionType::Booster,
        [](const ActivatedBoosterSignal& signal, AchievementEvent& event) {
            event.AddUpdateValue(AchievementConstants::PerformedOn, EnumName(signal.BoosterType));
            event.AddUpdateValue(AchievementConstants::Progress, 1);
        });
    // A level started and never ended: the last run was killed inside it, which counts as a loss.
    AchievementSignalIntercepter* streak = Listen<UpdateLevelStatusSignal>(
        all, ActionType::WinLossStreak,
        [](const UpdateLevelStatusSignal& signal, AchievementEvent& event) {
            // Read before the next statement overwrites it. A win counts only if a start came
            // before it: Started sets "True", the Win that follows gives 1 and sets "False", and a
            // repeated Win finds "False" and gives nothing.
            const bool wasInProgress = Preferences::GetString(kGameInProgressKey) == "True";
            Preferences::SetString(kGameInProgressKey,
                                   signal.status == GameLevelStatus::Started ? "True" : "False");
            if (signal.status == GameLevelStatus::Started) return;
            if (signal.status == GameLevelStatus::Fail)
                event.TrySetValue(AchievementConstants::Progress, -1);
            if (signal.status == GameLevelStatus::Win && wasInProgress) {
                event.TrySetValue(AchievementConstants::Progress, 1);
            }
            // A status that is neither a start, a win nor a fail gets no amount here, so
            // BaseFilter lets it pass without effect.
            event.AddUpdateValue(AchievementConstants::PerformedOn, std::string("Normal"));
        });
    // Owned by the streak interceptor as well, so the UnsubscribeAll in ~Pipeline ends this
    // subscription too.
    SignalManager::Subscribe<ReadyToStartGame>(streak, [streak](const ReadyToStartGame&) {
        const std::string wasInProgress = Preferences::GetString(kGameInProgressKey);
        Log::Info(kLogTag, "[Achievements] wasGameInProgress : " + wasInProgress);
        if (wasInProgress != "True") return;
        // Cleared before the loss is raised, so the same interrupted level is not counted again at
        // the next start.
        Preferences::SetString(kGameInProgressKey, "False");
        AchievementEvent event;
        event.AddUpdateValue(AchievementConstants::PerformedOn, std::string("Normal"));
        event.AddUpdateValue(AchievementConstants::Progress, -1);
        streak->Raise(std::move(event));
    });
    AchievementSignalIntercepter* spend = Make(all, ActionType::Spend);
    upgrades::UpgradeViaTimerSignal::Get()->Register(
        {spend, [spend](const Shared<upgrades::UpgradeItem>& item) {
             AchievementEvent event;
             event.AddUpdateValue(AchievementConstants::PerformedOn, std::string("Coins"));
             // The maximum level is tested first, because the price comes from the next level. At
             // the maximum the amount is 0 and nothing progresses.
             event.AddUpdateValue(AchievementConstants::Progress,
                                  item->IsMaxLevel() ? 0 : item->Next().coins);
             spend->Raise(std::move(event));
         }});
    // Whole seconds spent in the game between two changes of the state machine; the first counts
    // 0.
    AchievementSignalIntercepter* timeSpent = Make(all, ActionType::TimeSpent);
    flow::HearStateEvents({timeSpent, [timeSpent](const flow::StateEvent&) {
                               // Static, so the last reading is kept between calls and does not
                               // start over with a new Pipeline.
                               static std::optional<double> last;
                               const double now = secondsInGame;
                               // Rounded down: from 12.7 to 30.2 seconds is 17.5, which counts as
                               // 17.
                               const int seconds =
                                   last ? static_cast<int>(std::floor(now - *last)) : 0;
                               last = now;
                               AchievementEvent event;
                               event.AddUpdateValue(AchievementConstants::PerformedOn,
                                                    std::string(AchievementConstants::InGame));
                               event.AddUpdateValue(AchievementConstants::Progress, seconds);
                               timeSpent->Raise(std::move(event));
                           }});
    // The states that the win-with-booster count follows, as each comes to the top.
    AchievementSignalIntercepter* stateChange = Make(all, ActionType::Default);
    flow::StateMachineStatesChangedSignal().Add(stateChange, [stateChange] {
        // Remembers which followed states were active at the last change, so that each raises an
        // event on becoming active and not again while it stays so.
        static std::set<std::string> wasActive;
        for (const flow::State* followed : kFollowedStates) {
            const std::string& state = followed->Name();
            const bool isActive = flow::IsStateActive(state);
            if (isActive && !wasActive.contains(state)) {
                AchievementEvent event;
                event.AddUpdateValue(AchievementConstants::PerformedOn,
                                     std::string(AchievementConstants::StateEvent));
                event.AddUpdateValue(AchievementConstants::Progress, 0);
                event.AddUpdateValue(AchievementConstants::StateEvent, std::string(state));
                stateChange->Raise(std::move(event));
            }
            if (isActive) {
                wasActive.insert(state);
            } else {
                // Forgotten once inactive, so that the state raises an event again when it comes
                // back.
                wasActive.erase(state);
            }
        }
    });
    SignalManager::Subscribe<flow::WorldMapStateEnteredSignal>(
        stateChange, [](const flow::WorldMapStateEnteredSignal&) {
            // A static flag shared by all trackers: from here on OnEventReceived queues events.
            AchievementProgressTracker::TrackAchievements = true;
        });

    const auto add = [&](std::unique_ptr<AchievementProgressTracker> tracker) {
        // Connects the tracker's results to the sink. The lambdas hold their own copy of the sink,
        // and this is the one place where empty id lists are stopped, which the trackers count on.
        tracker->OnProgressAchievement.Add(tracker.get(),
                                           [sink](const std::vector<int>& ids, int amount) {
                                               if (!ids.empty()) sink.progress(ids, amount);
                                           });
        tracker->OnResetAchievement.Add(tracker.get(), [sink](const std::vector<int>& ids, int) {
            if (!ids.empty()) sink.reset(ids);
        });
        trackers.push_back(std::move(tracker));
    };
    const auto generic = [&](ActionType action, std::vector<AchievementSignalIntercepter*> from) {
        add(std::make_unique<GenericTracker>(action, achievements, std::move(from)));
    };
    generic(ActionType::PurchaseUpgrade, {purchaseUpgrade});
    generic(ActionType::SpeedUp, {speedUp});
    generic(ActionType::BurnDish, {burnt});
    generic(ActionType::Tip, {tips});
    generic(ActionType::Score, {likes});
    generic(ActionType::Earned, {earned});
    generic(ActionType::LevelCompletion, {completion});
    generic(ActionType::Trashed, {trashed});
    // Two sources feed this tracker: a won level, performed on "Level", and a guest served
    // happily, performed on the guest's type.
    generic(ActionType::WinConditional, {winConditional, winConditionalLevel});
    generic(ActionType::ServeC, {customerServed});
    generic(ActionType::Booster, {booster});
    generic(ActionType::Spend, {spend});
    generic(ActionType::TimeSpent, {timeSpent});
    add(std::make_unique<StreakAchievementProgressTracker>(ActionType::WinLossStreak, achievements,
                                                           std::vector{streak}));
    add(std::make_unique<ComboAchievementTracker>(ActionType::Combo, achievements,
                                                  std::vector{combo}));
    add(std::make_unique<FoodTracker>(ActionType::Cooked, achievements, std::vector{cooked},
                                      &MatchesCookedDish));
    add(std::make_unique<FoodTracker>(ActionType::ServeD, achievements, std::vector{served},
                                      &MatchesServedDish));
    // Needs all three sources: the boosters activated, the win, and the states that open and end a
    // visit.
    add(std::make_unique<WinWithBoosterAchievementTracker>(
        ActionType::WinWithBooster, achievements,
        std::vector{boosterForWin, winForBooster, stateChange}));
}

Pipeline::~Pipeline() {
    // Trackers go first, since their destructors remove them from the channels of interceptors
    // that must still exist. The subscriptions end next, while the interceptors they point to are
    // still alive.
    trackers.clear();
    for (const auto& interceptor : interceptors) SignalManager::UnsubscribeAll(interceptor.get());
}

void Pipeline::Flush() {
    // Processes what is queued without waiting for the next frame. A run that was already
    // scheduled then finds an empty queue and does nothing.
    for (const auto& tracker : trackers) tracker->Process();
}

}  // namespace corvane::achievements
