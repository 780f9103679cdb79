// The level's own reports: a level's start and end, the last life lost, and where the campaign
// stands for every report.

#include <algorithm>

#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/FTUEAnalyticsData.h"
#include "game/analytics/public/Facts.h"
#include "game/analytics/public/GameAnalyticsWrapper.h"
#include "game/analytics/public/LevelReportQuery.h"
#include "game/analytics/public/UserProperty.h"
#include "game/analytics/public/Whereabouts.h"
#include "game/core/level/LevelMode.h"
#include "game/core/level/LevelScoreDataSO.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/level/Levels.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/WorldMapStateSignals.h"
#include "game/level/public/LevelEvents.h"
#include "game/persistence/Transaction.h"
#include "game/persistence/economy/LifeSystem.h"
#include "game/persistence/economy/Wallet.h"
#include "game/persistence/level/BoosterSignals.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/records/GameData.h"

namespace corvane::level {

namespace {

using namespace analytics;
using persistence::gameDataRecord;
using Progress = LevelProgressManager;

Whereabouts LevelReachedIn(unsigned world, unsigned restaurant) {
    return {world, restaurant, Progress::GetLevel(world, restaurant)};
}

// The current place comes first, and then the furthest one unlocked. Both are functions, so that
// progress is read when a report asks for it and not when these constants are set up.
const WhereaboutsSource whereabouts(
    [] { return LevelReachedIn(Progress::GetCurrentWorld(), Progress::GetCurrentRestaurant()); },
    [] {
        return LevelReachedIn(Progress::GetLastUnlockedWorld(),
                              Progress::GetRestaurantIndex(Progress::GetLastUnlockedRestaurant()));
    });

const GivenFact levelsCompleted(Fact::LevelsCompleted,
                                [] { return Levels().GetTotalLevelsCompleted(); });

const UserProperty isInfiniteLevel("IsInfiniteLevel", []() -> std::string {
    return Levels().IsInfiniteLevel() ? "TRUE" : "FALSE";
});

persistence::AnalyticsData& Counters() { return gameDataRecord->analyticsData; }
const char* YesOrNo(bool value) { return value ? "Yes" : "No"; }

// Empty when there are no goals to ask as well as when none has failed. Callers take empty to mean
// that the main goal was missed.
std::optional<LevelSubGoalResultData> FailedSubGoal() {
    const auto goals = LevelGoals();
    return goals ? goals->TryGetFailedSubGoal() : std::nullopt;
}

}  // namespace

/// Reports the start of every level, and its one ending: won, lost or abandoned.
class GameplayAnalytics : public Component {
    // startTime tells whether a level is running: ReportStart sets it, ReportEnding clears it, and
    // the handlers of a result, an offered loss and the world map do nothing while it is empty.
    // That is what keeps a level to one ending. A failure on the way is held in failure until the
    // player plays on or the level ends, and TellFailure sends it.
    COMPONENT(GameplayAnalytics, Component, levelFailSteps)

    void OnEnable() override {
        flow::HearStateEvents({this, &GameplayAnalytics::OnStateMachineEvent});
        flow::StateMachineStatesChangedSignal().Add(this, &GameplayAnalytics::OnStatesChanged);
        Subscribe(&GameplayAnalytics::OnResult);
        Subscribe<LevelLossOfferedSignal>([this] { OweLoss(); });
        Subscribe<LevelPlayedOnSignal>([this] { PlayOn(); });
        Subscribe<TriggerZAVLevelAbandonAnalytics>([this] { TrackZAVEvent("abandoned"); });
        Subscribe<flow::EnteredWorldMapSignal>(&GameplayAnalytics::OnWorldMap);
        Subscribe(&GameplayAnalytics::OnBoosterActivated);
    }

    void OnStatesChanged() {
        // The new value goes in as the old one comes out, so a start is reported only on the step
        // from outside a level to inside. Further state changes during play find isInLevel already
        // true.
        const bool wasInLevel = std::exchange(isInLevel, flow::IsStateQueued(kGameplayState));
        if (isInLevel && !wasInLevel) ReportStart();
    }

    void OnStateMachineEvent(const flow::StateEvent& event) {
        // This event is not a failure itself. It settles the one before it, and lets a later
        // failure in the same level be told too.
        if (event == kApplyPostGameBoosterEvent) PlayOn();
        const bool isFailure = event == kSubGoalFailedEvent || event == kPostGameOfferEvent ||
                               event == kLevelLostEvent;
        // If several of these events come for one loss, only the first counts. The flag is
        // exchanged last, because an event that is no failure, or one in a calendar wave, must not
        // set it.
        if (!isFailure || CurrentLevelMode() == LevelMode::CalendarWave ||
            std::exchange(hasReportedFailure, true)) {
            return;
        }
        const bool isSubGoal = FailedSubGoal().has_value();
        // The properties are built now, as the score may have moved on by the time they are sent.
        // Faults and coins are added only when the main goal was missed, not for a failed
        // sub-goal.
        failure = Failure{ZAVProperties("failed", isSubGoal ? "SubGoal_failed" : "MainGoal_failed"),
                          !isSubGoal};
        // While the level runs the failure waits for what settles it, the loss's own step or the
        // play that goes on, so that a kill in between tells it neither without the loss.
        if (!startTime) TellFailure();
    }

    /// The player plays on from the failure, which is told now: in the step that pays for the
    /// play-on, and once.
    void PlayOn() {
        // Both the play-on signal and the post-game booster event lead here. The second call sends
        // nothing, because TellFailure has emptied failure by then.
        isPostGameBoosterUsed = true;
        hasReportedFailure = false;
        TellFailure();
    }

    void TellFailure() {
        if (!failure) return;
        // Taken out before it is sent, so that a failure is told once, whichever caller gets here
        // first.
        const Failure told = *std::exchange(failure, std::nullopt);
        if (told.withFaultsAndCoins) ReportFaultsAndCoins("failed");
        ZAVEventsManager::TrackEvent("level_complete", told.properties);
    }

    void OnBoosterActivated(const ActivatedBoosterSignal& signal) {
        const std::string group = GetBoosterTypeAttribute(signal.BoosterType);
        // A flag stays up once it is set, until ReportEnding sends and clears it. ReportStart
        // leaves the flags alone, so a booster activated before play begins still counts for the
        // level.
        isPreGameBoosterUsed |= group.starts_with("pre_game");
        isInGameBoosterUsed |= group.starts_with("in_game");
    }

    void OnResult(const LevelEndGrantSignal& end) {
        // Empty if the ending has been told already, or if no start was reported, as in a calendar
        // wave.
        if (!startTime) return;
        // A failure still waiting goes out before the ending that it led to.
        TellFailure();
        if (end.isWon) {
            ReportFaultsAndCoins("success");
            // Sent before ReportEnding, which clears the booster flag that these properties read.
            TrackZAVEvent("success");
            ReportEnding(kWon, "");
            // Changed only after the reports, which send the count as the attempt number. It does
            // not go below 0.
            Counters().levelFailedTimes = std::max(Counters().levelFailedTimes - 1, 0);
            Counters().AggregateLevelPlayCounts();
        } else {
            // TellFailure has just sent a waiting failure as the "failed" event, so a loss has
            // only its ending left to tell.
            const auto failed = FailedSubGoal();
            ReportEnding(kLost, failed ? GetAnalyticsName(failed->subGoalType) : MainGoalName());
            // The next try gets the next number. Starting from 0, ReportStart makes it 1, and two
            // losses are told as attempts 1 and 2, leaving 3 for the third try.
            ++Counters().levelFailedTimes;
        }
        gameDataRecord.Save();
    }

    /// A loss that the offer to play on follows, as giving up would tell it, owed until the
    /// player's choice: it leaves at the next launch if the game goes away first. The level may
    /// still play on, so nothing that its reports spend is spent here.
    void OweLoss() {
        if (!startTime) return;
        // ReportEnding, called for the owed reports, clears the start time and the booster flags.
        // They are noted here and put back below, or the real ending would find no level running
        // and its boosters forgotten.
        const std::optional<double> started = startTime;
        const bool boosters[] = {isPreGameBoosterUsed, isInGameBoosterUsed, isPostGameBoosterUsed};
        persistence::Owe(kOfferedLossTold, [this] {
            // The failed reports are written out here and not left to TellFailure, because the
            // waiting failure must stay for the play-on or the result to tell.
            const auto failed = FailedSubGoal();
            if (!failed) ReportFaultsAndCoins("failed");
            TrackZAVEvent("failed", failed ? "SubGoal_failed" : "MainGoal_failed");
            ReportEnding(kLost, failed ? GetAnalyticsName(failed->subGoalType) : MainGoalName());
        });
        startTime = started;
        isPreGameBoosterUsed = boosters[0];
        isInGameBoosterUsed = boosters[1];
        isPostGameBoosterUsed = boosters[2];
    }

    void OnWorldMap() {
        // A result has cleared the start time already, so only a level left without one is told as
        // abandoned.
        if (!startTime) return;
        TellFailure();
        ReportEnding(kAbandoned, MainGoalName());
        ReportFaultsAndCoins("abandoned");
        TrackZAVEvent("abandoned");
    }

    void ReportStart() {
        // A calendar wave's start and end are the mode's own to tell (`KvrAnalytics`).
        if (CurrentLevelMode() == LevelMode::CalendarWave) return;
        ILevels& loader = Levels();
        // The level and its place are kept as they are at the start, so that the ending speaks of
        // the level played even if progress has moved on by then.
        level = loader.GetData();
        place = Whereabouts::Current();
        levelType = loader.IsInfiniteLevel() ? "infinite" : "normal";
        TellFailure();
        startTime = Clock::Time();
        // Lets this level's first failure through, whatever happened in the one before.
        hasReportedFailure = false;
        // The first try counts as attempt 1, and a count raised by earlier losses is kept.
        Counters().levelFailedTimes = std::max(Counters().levelFailedTimes, 1);
        gameDataRecord.Save();

        Texts subGoals;
        // The names go out in the order of this list, joined by "/". A level with a Timer and a
        // DontBurn goal names DontBurn first.
        for (const auto type : {SubGoalType::DontBurn, SubGoalType::DontTrash, SubGoalType::Timer,
                                SubGoalType::DontLoseCustomer}) {
            if (level.HasSubGoal(type)) subGoals.push_back(GetAnalyticsName(type));
        }
        SendCloudEvent(
            "level_start",
            {PassId(), Difficulty(), FullLevelType(), MainGoalName(), Join(subGoals, "/")},
            {level.mainGoalAmount, level.GetSubGoalAmount(SubGoalType::Timer)});
        GameAnalyticsWrapper::TriggerGALevelStartEvent(place.world, place.restaurant, place.level);
    }

    // Tells an ending to the outlets and closes the level: the start time and the booster flags
    // are used up on the way. A caller that needs them afterwards must save them first, as OweLoss
    // does.
    void ReportEnding(const Ending& ending, const std::string& failedGoal) {
        const LevelScore score;
        // Read before the start time is cleared. A lost or abandoned level reports this time by
        // the clock, and a win reports the timePassed of its score.
        const double lasted = startTime ? Clock::Time() - *startTime : 0;
        startTime.reset();
        const int attempt = Counters().levelFailedTimes;
        // These steps are told only of the first restaurant of the first world, and only when the
        // level was not won.
        if (!ending.isWon && place.RestaurantId() == ToRestaurantId(1, 1)) {
            levelFailSteps->Report(static_cast<int>(place.level));
        }
        SendCloudEvent("level_complete",
                       {ending.cloud, Difficulty(), ending.isWon ? FullLevelType() : levelType,
                        failedGoal, PassId()},
                       {score.CustomersFullyServed(), score["Likes"], score["DishesServed"],
                        ending.isWon ? score.record->timePassed : lasted, attempt});
        // After a win, these two outlets hear of the level that comes next.
        const unsigned reached = place.level + ending.isWon;
        // Each flag is read and reset in one step, so the next level begins with none set. A win
        // of level 4 at the second try gives Level 5 but AttemptNo 2, since the attempt belongs to
        // the level just played.
        SendFirebaseEvent(
            "LevelComplete",
            {{"Result", ending.firebase},
             {"PreGameBoosterUsed", YesOrNo(std::exchange(isPreGameBoosterUsed, {}))},
             {"InGameBoosterUsed", YesOrNo(std::exchange(isInGameBoosterUsed, {}))},
             {"PostGameBoosterUsed", YesOrNo(std::exchange(isPostGameBoosterUsed, {}))}},
            {{"CoinsEarned", ending.isWon ? Coins() : 0},
             {"Restaurant", place.RestaurantId()},
             {"Level", reached},
             {"AttemptNo", attempt}});
        // The signal is a question: its listeners fill in the subscriber figures, and Fire hands
        // the record back with their answers.
        const auto followers = Fire(LevelReportQuery{ending.isWon});
        SendCloudEvent("subscribers_earned", {"level_completion", ending.cloud},
                       {followers.subsToDeduct + (ending.isWon ? followers.subsCount : 0),
                        followers.subscriberCount, place.WorldId(), place.RestaurantId(), reached});
        if (ending.isWon) {
            ZAVEventsManager::TrackEvent("subscribers_earned",
                                         {{"subscribers_added", followers.subsCount},
                                          {"subscribers_count", followers.subscriberCount}});
        }
        // The comparison is by address, so callers must pass kLost itself and not a copy. A loss
        // by the main goal ends here, while a win, an abandoned level and a failed sub-goal are
        // told below too.
        if (&ending == &kLost && !FailedSubGoal()) return;
        GameAnalyticsWrapper::TriggerGALevelCompleteEvent(ending.isWon, place.world,
                                                          place.restaurant, place.level);
    }

    void ReportFaultsAndCoins(const std::string& result) const {
        const LevelScore score;
        const int attempt = Counters().levelFailedTimes;
        SendCloudEvent(
            "level_complete_faults", {result, Difficulty(), levelType, ""},
            {score["DishesTrashed"], score["DishesBurnt"], score["CustomersFailed"], 0, attempt});
        // The three combo counts travel as one text: 4, 2 and 0 give "4_2_0".
        SendCloudEvent(
            "level_complete_currency",
            {result, Difficulty(), levelType, "",
             Format("{0}_{1}_{2}", score["Combo3x"], score["Combo4x"], score["Combo5x"])},
            {Coins(), score["FoodCoins"] + score["DoubledCoins"], score["Tips"],
             score["ComboCoins"], attempt});
    }

    void TrackZAVEvent(const std::string& status, const std::string& failReason = {}) const {
        ZAVEventsManager::TrackEvent("level_complete", ZAVProperties(status, failReason));
    }

    EventProperties ZAVProperties(const std::string& status, const std::string& failReason) const {
        const LevelScore score;
        const LevelScoreDataSO& record = *score.record;
        const auto has = [&](SubGoalType type) { return level.HasSubGoal(type) ? "Yes" : "NO"; };
        // Guests who left angry have left too, so the exits alone cannot tell them apart.
        const int failed = score["CustomersFailed"];
        // customers_served is the exits less the guests who failed: 10 exits with 3 failed give 7.
        // It is held at 0 if more have failed than have left.
        EventProperties properties{
            {"level_id", place.Id()},
            {"level", place.level},
            {"restaurant_id", place.restaurant},
            {"level_result", status},
            {"level_mainGoalType", level.mainGoalType},
            {"level_mainGoalScore", score.MainGoal().score},
            {"time_spent", record.timePassed},
            {"customers_encountered", record.totalCustomers},
            {"customers_served", std::max(record.totalCustomersExited - failed, 0)},
            {"customers_failed", failed},
            {"dish_delivered", score["DishesServed"]},
            {"3combo_createdCount", score["Combo3x"]},
            {"4combo_createdCount", score["Combo4x"]},
            {"5combo_createdCount", score["Combo5x"]},
            {"currency_id", economy::CurrencyTypes::GrindCurrency},
            {"currency_amount", Coins()},
            {"currency_balance", economy::CurrentCoins()},
            {"level_subgoaltype_DT", has(SubGoalType::DontTrash)},
            {"level_subgoaltype_DB", has(SubGoalType::DontBurn)},
            {"level_subgoaltype_DLC", has(SubGoalType::DontLoseCustomer)},
            {"level_subgoaltype_Timer", has(SubGoalType::Timer)},
        };
        // Likes are told only where they are the main goal.
        if (level.mainGoalType == MainGoalType::Likes) {
            properties.emplace_back("likes_received", score["Likes"]);
        }
        // Without a reason the property is left out and not sent empty.
        if (!failReason.empty()) properties.emplace_back("level_failReason", failReason);
        // Listeners may add properties of their own, which follow the level's. The question is
        // asked each time the properties are built, so a waiting failure keeps the answers given
        // when it happened.
        const auto added = Fire(LevelReportQuery{status == "success"});
        properties.insert(properties.end(), added.properties.begin(), added.properties.end());
        properties.emplace_back("subscribers_added", added.subsCount);
        properties.emplace_back("subscribers_count", added.subscriberCount);
        properties.emplace_back("isInGameBoosterUsed", isInGameBoosterUsed);
        return properties;
    }

    static int Coins() { return LevelScore().record->GetScoreToCurrency(false); }
    static std::string PassId() { return analytics::ReportContext::Now().passId; }
    std::string Difficulty() const { return ToLower(level.levelDifficulty); }
    std::string MainGoalName() const { return ToLower(EnumName(level.mainGoalType)); }
    std::string FullLevelType() const {
        // A mode may have a type name of its own, which then replaces "normal" or "infinite". An
        // empty name means that it has none.
        const std::string& modeType = LevelModeRules::Current()->analyticsLevelType;
        return modeType.empty() ? levelType : modeType;
    }

    Ref<FTUEAnalyticsData> levelFailSteps;

    // This and the two below are set by ReportStart and stay until the next start, so a report
    // made after the ending can still name the level.
    LevelData level;
    Whereabouts place;
    std::string levelType;
    std::optional<double> startTime;  ///< empty unless a level is running
    /// A failure of the running level not told yet, as it stood when it happened.
    struct Failure {
        EventProperties properties;
        // True when the main goal was missed. TellFailure then sends the faults and coins ahead of
        // the failure.
        bool withFaultsAndCoins = false;
    };
    std::optional<Failure> failure;
    // Whether the gameplay state was queued at the last change of states.
    bool isInLevel = false;
    // Holds back further failure events until the player plays on or a new level starts.
    bool hasReportedFailure = false;
    bool isPreGameBoosterUsed = false;
    bool isInGameBoosterUsed = false;
    bool isPostGameBoosterUsed = false;
};
REGISTER(GameplayAnalytics);

/// Reports the loss of the last life.
class LifeSystemAnalytics : public Component {
    COMPONENT(LifeSystemAnalytics, Component)

    void OnEnable() override {
        Subscribe<LevelLostSignal>(&LifeSystemAnalytics::OnLevelLost);
        // Owed under the same key as the loss that GameplayAnalytics owes, so that whatever
        // settles the one settles the other.
        Subscribe<LevelLossOfferedSignal>(
            [this] { persistence::Owe(kOfferedLossTold, [this] { OnLevelLost(); }); });
    }

    void OnLevelLost() {
        // With lives left this loss was not the last one, and nothing is told.
        if (economy::LifeSystem::Me().Balance() > 0) return;
        // The restaurant is the furthest one unlocked, but the level is that of the current place.
        SendCloudEvent("lives_over", {ToString(Whereabouts::Highest().restaurant),
                                      ToString(Whereabouts::Current().level)});
    }
};
REGISTER(LifeSystemAnalytics);

/// Tells of a restaurant that the player has finished, as the win that finishes it is paid: the
/// attribution service too, if it counts. The celebration that follows the win screen tells
/// nothing, so a kill before it loses nothing.
class RestaurantUnlockAnalytics : public Component {
    COMPONENT(RestaurantUnlockAnalytics, Component)

    void OnEnable() override {
        Subscribe<RestaurantUnlockedSignal>(&RestaurantUnlockAnalytics::OnRestaurantUnlocked);
    }

    void OnRestaurantUnlocked() {
        const Whereabouts here = Whereabouts::Current();
        ZAVEventsManager::TrackEvent("restaurant_unlock", {{"restaurant_id", here.restaurant}});
        // The name must match an entry of SingularEvents to be sent on. World 1 and restaurant 2
        // give "w1r2_complete", and if there is no such entry, only the event above goes out.
        const std::string name = Format("w{0}r{1}_complete", here.world, here.restaurant);
        if (const auto event = ParseEnum<SingularEvents>(name)) Fire(SingularEventSignal{*event});
    }
};
REGISTER(RestaurantUnlockAnalytics);

}  // namespace corvane::level
