/*
 * Checks the race event: its records, configuration, rounds, rivals' scores and the cloud events
 * it sends. RaceRound fills the shared record of RaceEventDataManager with a race of three rounds
 * and begins the first on a virtual Monday noon; its tests write scores there, call the manager
 * and read places or status back. RaceBots adds score rows and gives a handler the moment to work
 * at, so hours and days are caught up without waiting. The record outlives a test, so the fixture
 * empties it before each one.
 */
#include "engine/support/DateTime.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/time/ServerTime.h"
#include "game/events/race/RaceBots.h"
#include "game/events/race/RaceEventDataManager.h"
#include "game/events/race/RaceLevel.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

using namespace race;
using engine::DateTime;

// A race takes four rivals and five vehicles, so five names and six vehicles are enough to cast it
// without repeats.
const RaceCast kCast{.vehicleCount = 6, .botNames = {"Ana", "Bo", "Cy", "Di", "Ed"}};

// Makes a race of three days in which round r needs 60 * r fuel: 60, 120, 180 and so on. The
// scores in the tests build on these amounts. Round ids count from 1, whereas currentRoundIndex
// counts from 0.
DayWiseRaceEventData Race(int rounds, int day = 1) {
    DayWiseRaceEventData race{.eventDurationInMinutes = 60 * 24 * 3, .eventActiveDay = day};
    for (int r = 1; r <= rounds; ++r) {
        race.raceEventRounds.push_back({.roundId = r,
                                        .roundReward = {"coins_500", "coins_250", "coins_100"},
                                        .requiredFuel = 60u * static_cast<std::uint32_t>(r)});
    }
    return race;
}

std::int64_t Epoch(const DateTime& when) { return when.UnixSeconds(); }

// Moves the virtual clock and the server time together, so that code reading either one sees the
// same moment.
void SetNow(const DateTime& when) {
    Clock::UseVirtual(when);
    core::ServerTime::SetServerTime(when);
}

/// A race that started on the clock's Monday noon, round 1 under way, with these scores for the
/// player and the four rivals.
class RaceRound : public testing::Test {
protected:
    void SetUp() override {
        SetNow(start);
        auto& data = RaceEventDataManager::Data();
        // Clears whatever an earlier test left in the shared record.
        data = {};
        data.isEarlyEventPassed = true;
        data.ConfigureNewEvent(Race(3), Epoch(start), kCast);
        // Needs the round that ConfigureNewEvent has just added, which is not started until this
        // call.
        RaceEventDataManager::Me().StartNextRound();
    }

    // Index 0 is the player and 1 to 4 are the rivals. A short list leaves the remaining
    // participants untouched, and a score without a time gets 100, so such scores are equal in
    // time. Give no more scores than there are participants.
    void SetScores(std::vector<std::uint32_t> scores, std::vector<std::int64_t> times = {}) {
        auto& participants = RaceEventDataManager::Me().CurrentRoundProgress()->participantData;
        for (std::size_t i = 0; i < scores.size(); ++i) {
            participants[i].score = scores[i];
            participants[i].lastUpdatedScore = i < times.size() ? times[i] : 100;
        }
    }

    RaceEventDataManager& manager = RaceEventDataManager::Me();
    DateTime start{2027, 1, 4, 12};
};

TEST(RaceRecords, ANewRaceHasOneRoundOfFiveDistinctParticipantsThePlayerFirst) {
    RaceEventProgressData data;
    EXPECT_EQ(data.GetCurrentRoundProgressData(), nullptr);
    // Set beforehand to show that neither configuring nor resetting a race takes the unlock away.
    data.unlockComplete = true;
    data.ConfigureNewEvent(Race(3), 1000, kCast);
    ASSERT_EQ(data.raceEventRoundProgress.size(), 1u);
    const RaceEventRoundProgress& round = *data.GetCurrentRoundProgressData();
    EXPECT_EQ(round.roundStatus, RaceEventRoundStatus::NotStarted);
    EXPECT_TRUE(round.forceUpdatePassiveBotScore);
    std::set<std::string> names;
    std::set<std::uint32_t> vehicles;
    for (std::uint32_t i = 0; i < round.participantData.size(); ++i) {
        // The id is the place in the list, so 0 is the player.
        EXPECT_EQ(round.participantData[i].uniqueId, i);
        names.insert(round.participantData[i].userName);
        vehicles.insert(round.participantData[i].truckId);
    }
    EXPECT_EQ(round.participantData.front().userName, kPlayerName);
    EXPECT_EQ(round.participantData.front().truckId, data.playerVehicleId);
    // The sets drop repeats, so a size of five means that no two participants share a name or a
    // vehicle.
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(vehicles.size(), 5u);
    // The 60 * 24 * 3 minutes of Race are three days of 86400 s, counted from the start at 1000.
    EXPECT_EQ(data.eventEndTime, 1000 + 3 * 86400);

    // A lost round starts the race over: same race, new rivals.
    data.currentRoundIndex = 2;
    // The 2000 is the time of the reset and does not become the start of the race, which stays at
    // 1000.
    data.ResetEventData(2000, kCast);
    EXPECT_EQ(data.eventID, 1);
    EXPECT_EQ(data.eventStartTime, 1000);
    EXPECT_TRUE(data.unlockComplete);
    EXPECT_EQ(data.currentRoundIndex, 0);
    EXPECT_EQ(data.raceEventRoundProgress.size(), 1u);
}

TEST(RaceRecords, TheNextRoundKeepsTheRivalsAndTheirTrucksWithNothingScored) {
    RaceEventProgressData data;
    data.ConfigureNewEvent(Race(3), 1000, kCast);
    RaceEventParticipantData& rival = data.raceEventRoundProgress.front().participantData[2];
    rival.score = 40;
    rival.prevScore = 30;
    rival.curPosition = 1;
    rival.raceEventBotScoreProgress.totalScoresDistributed = 12;
    // A copy, because adding a round can move the stored ones. For the same reason rival must not
    // be used after that.
    const auto before = data.raceEventRoundProgress.front().participantData;
    // The index goes first: the added round is then the current one, which is read back below.
    data.currentRoundIndex = 1;
    ASSERT_TRUE(data.AddNewProgressInfoToRound(kCast));
    const auto& after = data.GetCurrentRoundProgressData()->participantData;
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].userName, before[i].userName);
        EXPECT_EQ(after[i].truckId, before[i].truckId);
        EXPECT_EQ(after[i].uniqueId, before[i].uniqueId);
        EXPECT_EQ(after[i].score, 0u);
        EXPECT_EQ(after[i].prevScore, 0u);
        EXPECT_EQ(after[i].curPosition, 0);
        EXPECT_EQ(after[i].raceEventBotScoreProgress.totalScoresDistributed, 0u);
    }
}

TEST(RaceRecords, TooFewDistinctRivalsAreRefusedRatherThanSearchedForEver) {
    // Without repeats the names are Ana, You, Bo and Cy. You is the player's own name, which
    // leaves three rivals for four places.
    const RaceCast repeated{.vehicleCount = 6, .botNames = {"Ana", "Ana", "You", "Bo", "Bo", "Cy"}};
    EXPECT_TRUE(GetNewParticipantsData(0, repeated, 1).empty());
    // Here the names suffice, but four vehicles cannot give five participants one each.
    EXPECT_TRUE(
        GetNewParticipantsData(0, {.vehicleCount = 4, .botNames = kCast.botNames}, 1).empty());
    RaceEventProgressData data;
    data.ConfigureNewEvent(Race(3), 1000, repeated);
    // A race that cannot be cast is left without rounds instead of getting one with too few
    // participants.
    EXPECT_TRUE(data.raceEventRoundProgress.empty());
}

TEST(RaceRecords, FuelStopsAtTheRequiredAmountAndIntervalsAreMadeOnce) {
    RaceEventProgressData data;
    data.ConfigureNewEvent(Race(1), 1000, kCast);
    RaceEventRoundProgress& round = data.raceEventRoundProgress.front();
    // 50 and 30 would be 80, but the score stops at 60. The second call still raises it by 10, so
    // the time moves on to 1200.
    round.AddFuelForPlayer(50, 60, 1100);
    round.AddFuelForPlayer(30, 60, 1200);
    EXPECT_EQ(round.Player()->score, 60u);
    EXPECT_EQ(round.Player()->lastUpdatedScore, 1200);

    RaceEventBotScoreProgress progress;
    // The first call makes the entry and returns a reference to it; the second finds the same
    // entry, so the 7 is still there and the list holds one.
    progress.GetIntervalData(2).scoreToDistribute = 7;
    EXPECT_EQ(progress.GetIntervalData(2).scoreToDistribute, 7u);
    EXPECT_EQ(progress.raceEventBotScoreIntervalData.size(), 1u);
}

TEST(RaceConfig, FuelFollowsTheAttemptAndRoundsAndNamesAreFoundFromOne) {
    RaceEventRemoteConfig config;
    // An empty table gives no fuel instead of failing.
    EXPECT_EQ(config.GetRaceFuelForAttempt(1), 0u);
    config.raceFuelForLevelWin = {{1, 30}, {2, 20}, {3, 10}};
    // An attempt beyond the table, such as the 7th, gets the fuel of the last row.
    for (const auto& [attempt, fuel] : {std::pair{1u, 30u}, {2u, 20u}, {3u, 10u}, {7u, 10u}}) {
        EXPECT_EQ(config.GetRaceFuelForAttempt(attempt), fuel) << attempt;
    }
    const DayWiseRaceEventData race = Race(3);
    // A round below 1 gives the first round, but one past the last gives null, so callers have to
    // check.
    EXPECT_EQ(RaceEventRemoteConfig::GetRaceEventDataForRound(0, race)->roundId, 1);
    EXPECT_EQ(RaceEventRemoteConfig::GetRaceEventDataForRound(4, race), nullptr);
    config.eventRoundNames = {{"First", "-"}, {"Last", "-"}};
    // Names are held within the list at both ends: 0 gives the first and 9 the last, and there is
    // no null here.
    EXPECT_EQ(config.GetRoundName(0), "First");
    EXPECT_EQ(config.GetRoundName(1), "First");
    EXPECT_EQ(config.GetRoundName(9), "Last");
}

/// The race's cloud events sent while it lives, as name and texts.
struct CloudEvents : engine::Tracked {
    // Listens from the moment it is made, so it has to stand before the calls whose events it is
    // to collect.
    CloudEvents() {
        SignalManager::Subscribe<analytics::CustomAWSAnalytics>(
            this, [this](const analytics::CustomAWSAnalytics& event) {
                sent.emplace_back(event.analyticsEventType, event.attrib);
            });
    }
    std::vector<std::pair<std::string, analytics::Texts>> sent;
};

TEST(RaceAnalytics, RoundsGoOutByNameAndOnlyCoinsAndGemsAreSourced) {
    const CloudEvents events;
    const RaceAnalyticsManager analytics;
    analytics.TriggerRaceStartAnalytics(2, 3);
    analytics.TriggerRaceFinishedAnalytics(2, 1, true);
    analytics.TriggerRaceFinishedAnalytics(2, 4, false);
    analytics.SendRewardGainedAnalytics("box_silver", 2, 1);  // coins first: only they count
    analytics.SendRewardGainedAnalytics("gems_5", 2, 1);
    analytics.SendRewardGainedAnalytics("lives_1", 2, 1);
    using Event = std::pair<std::string, analytics::Texts>;
    // Compares order and exact text. Six calls make five events, as lives_1 sends nothing.
    EXPECT_THAT(events.sent, testing::ElementsAre(Event{" race_start", {"3", "", "2"}},
                                                  Event{"race_fin", {"1", "Success", "2"}},
                                                  Event{"race_fin", {"4", "Fail", "2"}},
                                                  Event{"coin_sourced", {"Race", "2", "1"}},
                                                  Event{"gems_sourced", {"Race", "2", "1"}}));
}

TEST(RaceLevel, OrdinalSuffixes) {
    // 11, 12 and 13 take th despite their last digit, and so do 111 and 112, where the last two
    // digits decide. 21 and 101 follow the last digit again.
    for (const auto& [number, suffix] : {std::pair{1, "st"},
                                         {2, "nd"},
                                         {3, "rd"},
                                         {4, "th"},
                                         {11, "th"},
                                         {12, "th"},
                                         {13, "th"},
                                         {21, "st"},
                                         {22, "nd"},
                                         {23, "rd"},
                                         {101, "st"},
                                         {111, "th"},
                                         {112, "th"}}) {
        EXPECT_EQ(GetOrdinalSuffix(number), suffix) << number;
    }
}

TEST_F(RaceRound, TiesGoToWhoGotThereFirstAndThePlayerBeforeARivalOfTheSameMoment) {
    // Participant 2 leads by score although it scored last. Of the three with 30, participant 3
    // was there at 100, and the player and participant 1 both at 200, where the player goes first.
    SetScores({30, 30, 40, 30, 0}, {200, 200, 300, 100, 0});
    manager.CalculatePosition();
    const auto& p = manager.CurrentRoundProgress()->participantData;
    EXPECT_EQ(p[2].curPosition, 0);
    EXPECT_EQ(p[3].curPosition, 1);
    EXPECT_EQ(p[0].curPosition, 2);
    EXPECT_EQ(p[1].curPosition, 3);
    EXPECT_EQ(p[4].curPosition, 4);
}

TEST_F(RaceRound, TheFirstThreeToFinishWinTheRound) {
    struct Case {
        std::vector<std::uint32_t> scores;
        std::vector<std::int64_t> times;
        RaceEventRoundStatus status;
    };
    // Round 1 needs 60. A player with 60 wins when at most two rivals got there sooner. A player
    // short of it fails as soon as three rivals have it, while with two of them there a place is
    // still open and the round goes on.
    const Case cases[] = {
        {{60, 60, 60, 10, 0}, {300, 100, 200}, RaceEventRoundStatus::Completed},    // third
        {{60, 60, 60, 60, 0}, {400, 100, 200, 300}, RaceEventRoundStatus::Failed},  // fourth
        {{20, 60, 60, 60, 0}, {}, RaceEventRoundStatus::Failed},  // time is left, but no place
        {{50, 60, 60, 10, 0}, {}, RaceEventRoundStatus::Started},
    };
    for (const Case& c : cases) {
        // Put back for each case, since the one before may have ended the round.
        manager.CurrentRoundProgress()->roundStatus = RaceEventRoundStatus::Started;
        SetScores(c.scores, c.times);
        manager.UpdateRoundStatus();
        EXPECT_EQ(manager.CurrentRoundProgress()->roundStatus, c.status) << c.scores[0];
    }
}

TEST_F(RaceRound, RoundsGoOnToTheFinalWhichEndsTheRace) {
    for (int index = 0; index < 3; ++index) {
        ASSERT_EQ(RaceEventDataManager::Data().currentRoundIndex, index);
        manager.StartNextRound();
        // Gives the player exactly what the round needs, 60, 120 and then 180, while the rivals
        // have nothing.
        SetScores({60u * static_cast<std::uint32_t>(index + 1)});
        manager.UpdateRoundStatus();
        // The signal moves the race on. After the first two rounds the index goes up by one; after
        // the final it stays at 2 and the race is marked as ended early.
        Fire(RoundEndedSignal{});
    }
    EXPECT_EQ(RaceEventDataManager::Data().currentRoundIndex, 2);
    EXPECT_TRUE(RaceEventDataManager::Data().isEventEndedEarly);
}

TEST_F(RaceRound, ARegularRaceLongerThanTheFirstHasAllItsRounds) {
    // Replaces the configuration of the running race, so the count of rounds has to come from this
    // race and not from the three it began with.
    RaceEventDataManager::Data().currentEventData = Race(5);
    RaceEventDataManager::Data().currentRoundIndex = 4;
    ASSERT_NE(manager.GetCurrentRoundConfigData(), nullptr);
    EXPECT_EQ(manager.GetCurrentRoundConfigData()->roundId, 5);
    EXPECT_EQ(manager.GetMaxRounds(), 5);
    EXPECT_TRUE(manager.IsFinalRound());
}

TEST_F(RaceRound, ARaceRunsFromItsStartUntilJustBeforeItsEnd) {
    auto& data = RaceEventDataManager::Data();
    EXPECT_TRUE(manager.IsEventActive());
    // The exact second of the end is already outside the race.
    SetNow(DateTime::FromUnixSeconds(static_cast<double>(data.eventEndTime)));
    EXPECT_FALSE(manager.IsEventActive());
    EXPECT_TRUE(manager.HasEventEnded());
}

TEST_F(RaceRound, TheNextRaceStartsAtMidnightOfTheNextDayThatHasOne) {
    auto& data = RaceEventDataManager::Data();
    // A race of Monday that ended on Monday; the configuration has races on Mondays and
    // Thursdays.
    data.eventEndTime = data.eventStartTime + 3600;
    // 4 January 2027 is a Monday, so the next day with a race is Thursday the 7th.
    EXPECT_EQ(manager.GetNextEventStartDay(), DateTime(2027, 1, 7));
    // Seen again on the Friday after: from today on, to the Monday.
    SetNow(DateTime(2027, 1, 8, 9));
    // Counted from the old race this would again be the 7th, which has passed by now; counted from
    // today, the 8th, it is Monday the 11th.
    EXPECT_EQ(manager.GetNextEventStartDay(), DateTime(2027, 1, 11));
}

/// The rivals' scoring, on the round of `RaceRound`, with rows made here.
class RaceBots : public RaceRound {
protected:
    // Makes a new handler over the shared record each time, so one sees what another wrote, as it
    // would after a restart. The moment comes from now and not from the clock.
    RaceEventBotScoreHandler Handler(std::int64_t now, bool isLive) {
        return RaceEventBotScoreHandler({RaceEventDataManager::Data(), botScores, config,
                                         manager.GetCurrentRoundConfigData(), now, isLive});
    }

    // All four rivals get the same row, so a test may look at any of them.
    void SetRows(RaceEventBotScoreParticipantData row) {
        botScores.eventBotScores = {{{row, row, row, row}}};
    }

    // Takes 1 to 4, because 0 is the player.
    RaceEventParticipantData& Bot(int i) {
        return manager.CurrentRoundProgress()->participantData[static_cast<std::size_t>(i)];
    }

    RaceEventBotScoreData botScores;
    RaceEventRemoteConfig config;
};

TEST_F(RaceBots, RivalsAnswerThePlayersNewFuelInPercentRoundedUp) {
    // With equal bounds the draw has a single outcome, so the expected scores are exact.
    SetRows({.maxActiveScoreVal = 35, .minActiveScoreVal = 35});
    SetScores({10});
    Handler(Epoch(start), true).UpdateActiveScoreIntervalZero();
    // 35 percent of the 10 new fuel is 3.5, rounded up to 4. The same amount is booked as
    // distributed.
    EXPECT_EQ(Bot(1).score, 4u);
    EXPECT_EQ(Bot(1).raceEventBotScoreProgress.totalScoresDistributed, 4u);
    // After the restart the same fuel is not answered live.
    Handler(Epoch(start), false).UpdateActiveScoreIntervalZero();
    EXPECT_EQ(Bot(1).score, 4u);
    // A rival at the finish stays there.
    Bot(2).score = 60;
    SetScores({60}, {100});
    Bot(2).score = 60;
    Handler(Epoch(start), true).UpdateActiveScoreIntervalZero();
    // 60 is what round 1 needs, and an answer to the player's fuel must not lift a rival past it.
    EXPECT_EQ(Bot(2).score, 60u);
}

TEST_F(RaceBots, TheOpeningScoreWaitsForItsMinutesAndAPlayerWithoutFuel) {
    SetRows({.maxPassiveScoreVal = 5, .minPassiveScoreVal = 5});
    // One minute after the start is too early. The flag stays up, so the score remains owed.
    Handler(Epoch(start) + 60, false).UpdatePassiveScoreIntervalZero();
    EXPECT_EQ(Bot(1).score, 0u);
    EXPECT_TRUE(manager.CurrentRoundProgress()->forceUpdatePassiveBotScore);
    // After two minutes the score is due and the player still has no fuel. All four rivals get
    // their 5, and the flag falls so that it is not given again.
    Handler(Epoch(start) + 120, false).UpdatePassiveScoreIntervalZero();
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(Bot(i).score, 5u);
    EXPECT_FALSE(manager.CurrentRoundProgress()->forceUpdatePassiveBotScore);
}

TEST_F(RaceBots, AnIntervalHandsItsScoreOutInStepsThatNeverExceedWhatIsLeft) {
    // 13:00 to 13:30 with a step of 2 minutes: 15 steps.
    SetRows({.raceEventBotScoreIntervals = {{{13, 0}, {13, 30}}}});
    auto& d = Bot(1).raceEventBotScoreProgress.GetIntervalData(0);
    const std::int64_t intervalStart = Epoch(DateTime(2027, 1, 4, 13));
    // Filled in by hand as if the interval had just begun at 13:00 with nothing handed out yet.
    d = {.intervalId = 0,
         .scoreToDistribute = 20,
         .totalScoreToDistribute = 20,
         .lastScoreUpdatedTime = intervalStart};
    Bot(1).lastUpdatedScore = intervalStart;
    // 20 over 15 steps is 1.33, rounded up to 2 a step. Seven minutes hold three whole steps of 2
    // minutes.
    Handler(intervalStart + 7 * 60, false).CheckAndDistributeBotScore();
    EXPECT_EQ(Bot(1).score, 6u);  // three steps of 2
    // The time advances by whole steps, to 13:06, so the seventh minute is kept for the next one.
    EXPECT_EQ(d.lastScoreUpdatedTime, intervalStart + 6 * 60);

    d.scoreToDistribute = 5;
    d.totalScoreToDistribute = 30;  // 2 a step
    Bot(1).score = 0;
    // From 13:06 to 13:14 four steps are due. At 2 each they would give 8, but only 5 are left, so
    // the third gives 1 and the fourth nothing.
    Handler(intervalStart + 14 * 60, false).CheckAndDistributeBotScore();
    EXPECT_EQ(Bot(1).score, 5u);  // 2, 2, 1 of the four steps due
    EXPECT_EQ(d.scoreToDistribute, 0u);
}

TEST_F(RaceBots, DaysAwayAreCaughtUpOnceEach) {
    SetRows({.raceEventBotScoreIntervals = {{{13, 0}, {14, 0}}, {{19, 0}, {20, 0}}},
             .maxPassiveScoreVal = 3,
             .minPassiveScoreVal = 3});
    // The time of the last score is where catching up starts, here Monday noon.
    Bot(1).lastUpdatedScore = Epoch(start);
    // Seen again on Thursday at 21:00: three days, both intervals begun today.
    Handler(Epoch(DateTime(2027, 1, 7, 21)), false).CheckAndSetBotScore();
    // Three days with two intervals of 3 each make 18, well under the 60 at which a rival stops.
    EXPECT_EQ(Bot(1).score, 3u * 2 * 3);
    // And nothing again on the same visit, but for the opening score that was still owed.
    manager.CurrentRoundProgress()->forceUpdatePassiveBotScore = false;
    Handler(Epoch(DateTime(2027, 1, 7, 21)), false).UpdateBotScores();
    EXPECT_EQ(Bot(1).score, 18u);
}

}  // namespace
}  // namespace corvane::test
