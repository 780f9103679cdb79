/*
 * Follows a level from start to end and reports it to the cloud, Firebase, GameAnalytics and ZAV.
 * GameplayAnalytics takes a snapshot of the level and place when the Gameplay state is queued; its
 * optional start time marks the level as open until a result or a return to the world map closes
 * it. Failures reach ZAV separately, through state machine events, and can be reported again after
 * a post-game booster. KvrAnalytics does the same work for calendar waves, with its own timer and
 * failure count. Both read scores through LevelScore and name outcomes through shared Ending
 * constants.
 */
#include <algorithm>

#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/FTUEAnalyticsData.h"
#include "game/analytics/public/GameAnalyticsWrapper.h"
#include "game/analytics/public/LevelReportQuery.h"
#include "game/analytics/public/UserProperty.h"
#include "game/analytics/public/Whereabouts.h"
#include "game/calendar/public/CalendarSignals.h"
#include "game/core/flow/StateEvent.h"
#include "game/core/flow/WorldMapStateSignals.h"
#include "game/core/level/LevelMode.h"
#include "game/core/level/LevelScoreDataSO.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/level/Levels.h"
#include "game/events/battlepass/public/BattlePassSignals.h"
#include "game/level/public/LevelEvents.h"
#include "game/persistence/economy/Wallet.h"
#include "game/persistence/level/BoosterSignals.h"
#include "game/persistence/records/GameData.h"

namespace corvane::analytics {

namespace {

using namespace level;
using persistence::gameDataRecord;

/// The running level's score as reports read it: a bucket that is missing counts as 0.
struct LevelScore {
    // Categories are resources loaded by name, so the text in brackets must match the name of the
    // resource.
    int operator[](std::string_view category) const {
        return record->ValueOf(Resources::Load<level::ScoreCategory>(category));
    }
    int CustomersFullyServed() const {
        const auto served = Resources::Load<level::ScoreCategory>("CustomersServed");
        return record->TryGetValue(served)
            .value_or(level::ScoreCategoryData())
            .customerFullyServedCount;
    }
    level::LevelMainGoalResultData MainGoal() const {
        return record->levelMainGoalResultData.value_or(level::LevelMainGoalResultData());
    }

    // Looked up anew for each LevelScore, so the reports create one on the spot instead of keeping
    // it between levels.
    Ref<level::LevelScoreDataSO> record = Resources::Only<level::LevelScoreDataSO>();
};

/// What each outlet calls one way for a level to end.
struct Ending {
    bool isWon;
    const char* cloud;
    const char* firebase;
};
// Pass these constants by reference and never as copies: code below tells a loss from an abandoned
// level by comparing addresses, as isWon is false for both.
constexpr Ending kWon{true, "success", "Won"};
constexpr Ending kLost{false, "fail", "Lost"};
constexpr Ending kAbandoned{false, "abandoned", "Abandoned"};

const UserProperty isInfiniteLevel("IsInfiniteLevel", []() -> std::string {
    return Levels().IsInfiniteLevel() ? "TRUE" : "FALSE";
});

// Hands out a reference into the saved record. Changes made through it still need
// gameDataRecord.Save(), as in ReportStart and OnResult.
persistence::AnalyticsData& Counters() { return gameDataRecord->analyticsData; }
const char* YesOrNo(bool value) { return value ? "Yes" : "No"; }

// Empty both when there are no goals to ask and when no sub-goal has failed; callers then put the
// loss down to the main goal.
std::optional<LevelSubGoalResultData> FailedSubGoal() {
    const auto goals = LevelGoals();
    return goals ? goals->TryGetFailedSubGoal() : std::nullopt;
}

}  // namespace

/// Reports the start of every level, and its one ending: won, lost or abandoned.
class GameplayAnalytics : public Component {
    COMPONENT(GameplayAnalytics, Component, levelFailSteps)

    void OnEnable() override {
        flow::StateMachineEventSignal().Add(this, &GameplayAnalytics::OnStateMachineEvent);
        flow::StateMachineStatesChangedSignal().Add(this, &GameplayAnalytics::OnStatesChanged);
        Subscribe(&GameplayAnalytics::OnResult);
        Subscribe<TriggerZAVLevelAbandonAnalytics>([this] { TrackZAVEvent("abandoned"); });
        Subscribe<flow::EnteredWorldMapSignal>(&GameplayAnalytics::OnWorldMap);
        Subscribe(&GameplayAnalytics::OnBoosterActivated);
    }

    void OnStatesChanged() {
        // Swaps in the new state and keeps the old one, so a start is reported on the change into
        // Gameplay and not again while that state stays queued.
        const bool wasInLevel = std::exchange(isInLevel, flow::IsStateQueued("Gameplay"));
        if (isInLevel && !wasInLevel) ReportStart();
    }

    void OnStateMachineEvent(const flow::StateEvent& event) {
        // The booster gives the level another chance, so a later failure must count as new and be
        // reported again.
        if (event == kApplyPostGameBoosterEvent) {
            isPostGameBoosterUsed = true;
            hasReportedFailure = false;
        }
        // One failure can raise more than one of these events; the first to arrive makes the
        // report.
        const bool isFailure = event == kSubGoalFailedEvent || event == kPostGameOfferEvent ||
                               event == kLevelLostEvent;
        // The exchange must stay last. The tests before it cut the condition short, so unrelated
        // events and calendar waves do not use up the flag.
        if (!isFailure || CurrentLevelMode() == LevelMode::CalendarWave ||
            std::exchange(hasReportedFailure, true)) {
            return;
        }
        // A failed sub-goal takes precedence and sends the ZAV event alone; a failed main goal
        // also sends faults and coins.
        if (FailedSubGoal()) return TrackZAVEvent("failed", "SubGoal_failed");
        ReportFaultsAndCoins("failed");
        TrackZAVEvent("failed", "MainGoal_failed");
    }

    void OnBoosterActivated(const ActivatedBoosterSignal& signal) {
        const std::string group = GetBoosterTypeAttribute(signal.BoosterType);
        // The flags are or-ed in, so a later booster of another group cannot clear them. They hold
        // until ReportEnding reads them.
        isPreGameBoosterUsed |= group.starts_with("pre_game");
        isInGameBoosterUsed |= group.starts_with("in_game");
    }

    // Closes the open level. Without a start time the result is ignored, which covers calendar
    // waves and a second result for the same level.
    void OnResult(const LevelResultSignal& result) {
        if (!startTime) return;
        if (result.LevelWon) {
            // These two reports come before ReportEnding, which clears the in-game booster flag
            // that TrackZAVEvent reads.
            ReportFaultsAndCoins("success");
            TrackZAVEvent("success");
            ReportEnding(kWon, "");
            // Changed after the reports, so they carry the number of the attempt just finished. A
            // win at 3 leaves 2; a win at 1 leaves 0, which ReportStart lifts back to 1.
            Counters().levelFailedTimes = std::max(Counters().levelFailedTimes - 1, 0);
            Counters().AggregateLevelPlayCounts();
        } else {
            const auto failed = FailedSubGoal();
            // ZAV, faults and coins are absent here because OnStateMachineEvent reports them for a
            // failure.
            ReportEnding(kLost, failed ? GetAnalyticsName(failed->subGoalType) : MainGoalName());
            ++Counters().levelFailedTimes;
        }
        gameDataRecord.Save();
    }

    void OnWorldMap() {
        // A start time that is still set means no result has closed the level, so the player left
        // it. After a win or loss it is empty and the map stays silent.
        if (!startTime) return;
        ReportEnding(kAbandoned, MainGoalName());
        ReportFaultsAndCoins("abandoned");
        TrackZAVEvent("abandoned");
    }

    void ReportStart() {
        // A calendar wave's start and end are the mode's own to tell (`KvrAnalytics`).
        if (CurrentLevelMode() == LevelMode::CalendarWave) return;
        ILevels& loader = Levels();
        // Level, place and type are kept from the start, so the ending describes the level that
        // was played even if the game has moved on by then.
        level = loader.GetData();
        place = Whereabouts::Current();
        levelType = loader.IsInfiniteLevel() ? "infinite" : "normal";
        startTime = Clock::Time();
        // The booster flags are not reset along with this one, so a booster activated before the
        // start still counts for this level.
        hasReportedFailure = false;
        // Attempts count from 1: a stored 0 becomes 1, while a higher number is kept.
        Counters().levelFailedTimes = std::max(Counters().levelFailedTimes, 1);
        gameDataRecord.Save();

        Texts subGoals;
        // The order of this list fixes the order of the joined names, whatever the order in the
        // level data.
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

    // Sends the closing reports and clears the per-level state. It reads the failure counter
    // without changing it; OnResult adjusts that afterwards.
    void ReportEnding(const Ending& ending, const std::string& failedGoal) {
        const LevelScore score;
        const double lasted = startTime ? Clock::Time() - *startTime : 0;
        // Must follow the line that works out the duration. Emptying the start time is what keeps
        // a second ending from being reported.
        startTime.reset();
        const int attempt = Counters().levelFailedTimes;
        // Failure steps are recorded just for the first restaurant of the first world, with the
        // level number as the step.
        if (!ending.isWon && place.RestaurantId() == ToRestaurantId(1, 1)) {
            levelFailSteps->Report(static_cast<int>(place.level));
        }
        // The duration comes from the score record after a win, and otherwise from the clock time
        // since ReportStart.
        SendCloudEvent("level_complete",
                       {ending.cloud, Difficulty(), ending.isWon ? FullLevelType() : levelType,
                        failedGoal, PassId()},
                       {score.CustomersFullyServed(), score["Likes"], score["DishesServed"],
                        ending.isWon ? score.record->timePassed : lasted, attempt});
        // After a win, these two outlets hear of the level that comes next.
        const unsigned reached = place.level + ending.isWon;
        // Winning level 7 sends 8 here, losing it sends 7. Each booster flag is read and set to
        // false in one step, ready for the next level.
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
        // Listeners answer this query with the follower figures. A win fires it twice, here and in
        // TrackZAVEvent, so an answer must not change any totals.
        const auto followers = Fire(LevelReportQuery{ending.isWon});
        // With subsToDeduct at -5 and subsCount at 20, a win sends 15 and any other ending sends
        // -5.
        SendCloudEvent("subscribers_earned", {"level_completion", ending.cloud},
                       {followers.subsToDeduct + (ending.isWon ? followers.subsCount : 0),
                        followers.subscriberCount, place.WorldId(), place.RestaurantId(), reached});
        if (ending.isWon) {
            ZAVEventsManager::TrackEvent("subscribers_earned",
                                         {{"subscribers_added", followers.subsCount},
                                          {"subscribers_count", followers.subscriberCount}});
        }
        // A loss without a failed sub-goal stops here. Abandoned levels pass, since the test looks
        // for the kLost object itself. The event below uses the level as played, without the step
        // up after a win.
        if (&ending == &kLost && !FailedSubGoal()) return;
        GameAnalyticsWrapper::TriggerGALevelCompleteEvent(ending.isWon, place.world,
                                                          place.restaurant, place.level);
    }

    // Reads the attempt number as it stands, so call it before OnResult changes the counter. Empty
    // texts and the 0 keep later values in position.
    void ReportFaultsAndCoins(const std::string& result) const {
        const LevelScore score;
        const int attempt = Counters().levelFailedTimes;
        SendCloudEvent(
            "level_complete_faults", {result, Difficulty(), levelType, ""},
            {score["DishesTrashed"], score["DishesBurnt"], score["CustomersFailed"], 0, attempt});
        // The combo counts share one text: two triple combos, one of four and none of five give
        // "2_1_0".
        SendCloudEvent(
            "level_complete_currency",
            {result, Difficulty(), levelType, "",
             Format("{0}_{1}_{2}", score["Combo3x"], score["Combo4x"], score["Combo5x"])},
            {Coins(), score["FoodCoins"] + score["DoubledCoins"], score["Tips"],
             score["ComboCoins"], attempt});
    }

    void TrackZAVEvent(const std::string& status, const std::string& failReason = {}) const {
        const LevelScore score;
        const LevelScoreDataSO& record = *score.record;
        const auto has = [&](SubGoalType type) { return level.HasSubGoal(type) ? "Yes" : "NO"; };
        // Guests who left angry have left too, so the exits alone cannot tell them apart.
        const int failed = score["CustomersFailed"];
        // With 10 guests gone and 3 of them failed, 7 count as served. The floor of 0 covers a
        // failed count that is higher than the exits.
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
        if (level.mainGoalType == MainGoalType::Likes) {
            properties.emplace_back("likes_received", score["Likes"]);
        }
        if (!failReason.empty()) properties.emplace_back("level_failReason", failReason);
        // The query learns of a win from the status text, so "success" here must match what
        // OnResult passes. The properties in the answer are added after the level's own.
        const auto added = Fire(LevelReportQuery{status == "success"});
        properties.insert(properties.end(), added.properties.begin(), added.properties.end());
        properties.emplace_back("subscribers_added", added.subsCount);
        properties.emplace_back("subscribers_count", added.subscriberCount);
        properties.emplace_back("isInGameBoosterUsed", isInGameBoosterUsed);
        ZAVEventsManager::TrackEvent("level_complete", properties);
    }

    static int Coins() { return LevelScore().record->GetScoreToCurrency(false); }
    static std::string PassId() { return ToString(battlepass::CurrentEvent().currentEventId); }
    std::string Difficulty() const { return ToLower(level.levelDifficulty); }
    std::string MainGoalName() const { return ToLower(EnumName(level.mainGoalType)); }
    // The current mode's own label wins; if it is empty, the "normal" or "infinite" noted at the
    // start is used.
    std::string FullLevelType() const {
        const std::string& modeType = level::LevelModeRules::Current()->analyticsLevelType;
        return modeType.empty() ? levelType : modeType;
    }

    Ref<FTUEAnalyticsData> levelFailSteps;

    LevelData level;
    Whereabouts place;
    std::string levelType;
    std::optional<double> startTime;  ///< empty unless a level is running
    bool isInLevel = false;
    // Set by the first failure event; cleared by a new level or a post-game booster.
    bool hasReportedFailure = false;
    bool isPreGameBoosterUsed = false;
    bool isInGameBoosterUsed = false;
    bool isPostGameBoosterUsed = false;
};
REGISTER(GameplayAnalytics);

/// Reports the end of every wave of the calendar mode.
class KvrAnalytics : public Component {
    COMPONENT(KvrAnalytics, Component)

    void OnEnable() override {
        Subscribe<calendar::OnWaveStart>([this] { levelTime = Clock::Time(); });
        Subscribe<calendar::OnWaveCompleted>([this] { Report(kWon); });
        Subscribe<calendar::OnWaveFailed>([this] { Report(kLost); });
        Subscribe<calendar::OnWaveAbandoned>([this] { Report(kAbandoned); });
    }

    // Does nothing without an active wave, so the failure count and the timer then stay as they
    // are.
    void Report(const Ending& ending) {
        const auto wave = calendar::ActiveWave();
        if (!wave) return;
        const LevelScore score;
        ILevels& loader = Levels();
        const unsigned id = ToRestaurantId(wave->worldId, wave->restaurantId);
        const bool isLost = &ending == &kLost;
        // Losing or abandoning adds one, winning adds none. After two failures a third one reports
        // 3, while a win reports 2 and sets the count back to 0.
        const int attempts = levelFailedTimes + !ending.isWon;
        levelFailedTimes = ending.isWon ? 0 : attempts;
        Fire(calendar::WaveAttemptsSignal{attempts});
        // Two fields change meaning on a loss: the last text holds the sub-goal instead of the
        // restaurant id, and the last number holds that id instead of the attempts. Firebase below
        // gets the attempts for each ending.
        SendCloudEvent("level_complete",
                       {ending.cloud, ToLower(loader.GetData().levelDifficulty), "event_kvr",
                        ending.isWon ? "" : ToLower(EnumName(score.MainGoal().mainGoalType)),
                        isLost ? ToLower(loader.GetSubGoal()) : ToString(id)},
                       {score.CustomersFullyServed(), score["Likes"], score["DishesServed"],
                        Clock::Time() - std::exchange(levelTime, 0),
                        isLost ? static_cast<int>(id) : attempts});
        SendFirebaseEvent("KVRLevelComplete", {{"Result", ending.firebase}},
                          {{"Restaurant", id},
                           {"WaveNo", wave->currentWave},
                           {"DayNo", wave->dayIndex},
                           {"AttemptNo", attempts}});
        GameAnalyticsWrapper::TriggerGAKVRLevelCompleteEvent(ending.isWon, id, wave->dayIndex,
                                                             wave->currentWave);
    }

    double levelTime = 0;
    // Kept in this component and not in the saved record, so it starts from 0 whenever the
    // component is created.
    int levelFailedTimes = 0;
};
REGISTER(KvrAnalytics);

}  // namespace corvane::analytics
