/*
 * Checks the calendar: its plain rules first, then the manager inside a whole running game. The
 * rule tests pass settings and records in directly. The CalendarTest fixture starts the manager,
 * makes today day 1, selects it and loads its waves; the cases then win waves, change the saved
 * record or shift the date, and some call Initialise again to see what a new start keeps.
 * Settings, level mode and the date shift are reached from outside the fixture, so several tests
 * put them back at their end.
 */
#include "engine/support/Preferences.h"
#include "game/calendar/ads/CalendarAds.h"
#include "game/calendar/core/CalendarRules.h"
#include "game/calendar/core/KVRManager.h"
#include "game/calendar/core/WaveDifficulty.h"
#include "game/calendar/screens/CalendarScreens.h"
#include "game/core/level/LevelMode.h"
#include "game/core/states/OnTop.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/WorldMapStateSignals.h"
#include "game/core/time/ServerTime.h"
#include "game/core/upgrades/IUpgradeItems.h"
#include "game/economy/currency/CurrencyManager.h"
#include "game/level/public/LevelStatus.h"
#include "support/WholeGame.h"

namespace corvane::calendar {
namespace {

const auto noneAtTop = [](const std::string&) { return false; };

TEST(CalendarRulesTest, AnOfferIsDrawnByWeightWithoutRepeatsOrItemsAtTheTop) {
    const std::vector<KVRUpgradeItem> wave = {{"A", 5}, {"B", 1}, {"C", 1}, {"D", 0}, {"E", 4}};
    int aFirst = 0;
    for (int i = 0; i < 700; ++i) {
        const auto offer = DrawOffer(
            wave, [](const std::string& id) { return id == "E"; }, 3);
        ASSERT_EQ(offer.size(), 3u);
        // D has no weight and E is at its top, so A, B and C are all that can be drawn, and three
        // picks without repeats must take them all.
        EXPECT_EQ(std::set(offer.begin(), offer.end()), (std::set<std::string>{"A", "B", "C"}));
        aFirst += offer.front() == "A";
    }
    // A holds 5 of the 7 points of weight left, so about 500 of 700 offers should open with it.
    // The margin of 0.06 allows 42 either way, roughly three and a half standard deviations, so
    // chance seldom fails the test.
    EXPECT_NEAR(aFirst / 700.0, 5.0 / 7, 0.06);
    EXPECT_EQ(DrawOffer({{"A", 2}, {"B", 3}}, noneAtTop, 3).size(), 2u);
    EXPECT_TRUE(DrawOffer({}, noneAtTop, 3).empty());
}

TEST(CalendarRulesTest, ARerollTakesWhatWasNotShownUnlessTooLittleIsLeft) {
    const std::vector<KVRUpgradeItem> six = {{"A", 1}, {"B", 1}, {"C", 1},
                                             {"D", 1}, {"E", 1}, {"F", 1}};
    const auto fresh = RerollOffer(six, {"A", "B", "C"}, noneAtTop, 3);
    EXPECT_EQ(std::set(fresh.begin(), fresh.end()), (std::set<std::string>{"D", "E", "F"}));
    // One of four would be left, so all four may come back.
    const std::vector<KVRUpgradeItem> four(six.begin(), six.begin() + 4);
    EXPECT_EQ(RerollOffer(four, {"A", "B", "C"}, noneAtTop, 3).size(), 3u);
}

TEST(CalendarRulesTest, AMissedDayCostsMoreTheFurtherBackUpToItsCap) {
    KVRCommonData settings;
    settings.initialCost = 20;
    settings.rateofIncrease = 5;
    settings.missingDays = 3;
    // The price is 20 plus 5 for each day beyond the first, and missingDays caps the steps at
    // three: 2 days back cost 25, 4 cost 20 + 3 * 5 = 35, and 20 days back still cost 35.
    for (const auto& [daysBack, price] : {std::pair{1, 20}, {2, 25}, {4, 35}, {5, 35}, {20, 35}}) {
        EXPECT_EQ(MissedDayPrice(settings, daysBack), price) << daysBack;
    }
}

TEST(CalendarRulesTest, ADayKeepsItsRestaurantAndNewDaysAvoidThoseUsed) {
    KVRCurrentProgress progress;
    progress.progress[100].worldId = 2;
    progress.progress[100].restaurantId = 1;
    const std::vector<DayRestaurant> pool = {{1, 1}, {2, 1}};
    std::optional<DayRestaurant> last;
    EXPECT_EQ(ChooseDayRestaurant(progress, 100, {{1, 1}}, true, last), (DayRestaurant{2, 1}));
    for (int i = 0; i < 20; ++i) {
        // Day 100 has taken restaurant 2,1, so the draw has one choice left; twenty rounds would
        // show a random slip.
        EXPECT_EQ(ChooseDayRestaurant(progress, 200, pool, false, last), (DayRestaurant{1, 1}));
    }
    // With every restaurant used, the draw avoids only the last one drawn.
    progress.progress[300].worldId = 1;
    progress.progress[300].restaurantId = 1;
    // The variable last still holds 1,1 from the loop, so 2,1 is drawn. That draw updates it, and
    // the next call swings back to 1,1.
    EXPECT_EQ(ChooseDayRestaurant(progress, 400, pool, false, last), (DayRestaurant{2, 1}));
    EXPECT_EQ(ChooseDayRestaurant(progress, 400, pool, false, last), (DayRestaurant{1, 1}));
}

TEST(WaveDifficultyTest, TheRecordTipsPatienceByCompletedAndUnfinishedDays) {
    KVRDynamicDifficulty settings;
    settings.resetThresholdAttempts = 3;
    settings.reductionRanges = {{0, 5, 10}};
    settings.incrementRanges = {{4, 10, 50}};
    level::LevelData wave;
    wave.waitTime = {20, 30};
    KVRData data;
    const DayKey day = 86400 * 10;
    // Three days completed against one unfinished day tried twice, under the limit of three
    // attempts: the record calls for less patience.
    for (int i = 0; i < 3; ++i) data.status[i * 86400] = true;
    data.attemptedDays[day] = 2;
    using enum DDAWaitTimeState;
    EXPECT_EQ(DifficultyState(settings, data, day, false), Decreased);
    // Ten percent off turns 20 into 18 and 30 into 27, and the upper end gets one more, giving 28.
    // The increase below works alike: 50 percent more makes 30 and 45, so the pair is 30 and 46.
    EXPECT_EQ(PatienceRangeOf(settings, data, wave, Decreased), std::pair(18.0f, 28.0f));
    EXPECT_EQ(DifficultyState(settings, data, day, true), Default);  // the boss's wave apart
    data.attemptedDays[day] = 4;                                     // tried too often
    EXPECT_EQ(DifficultyState(settings, data, day, false), Default);

    data.status.erase(0);
    data.status.erase(86400);
    // Two completed days are gone, leaving one, and with the three added here four days are
    // unfinished. The record now tips the other way, and four falls in the range from 4 to 10.
    for (int i = 0; i < 3; ++i) data.attemptedDays[day + (i + 1) * 86400] = 1;
    data.attemptedDays[day] = 1;
    EXPECT_EQ(DifficultyState(settings, data, day, false), Increased);
    EXPECT_EQ(PatienceRangeOf(settings, data, wave, Increased), std::pair(30.0f, 46.0f));
    settings.incrementRanges = {{5, 10, 50}};  // no range for four days: the plain whole seconds
    EXPECT_EQ(PatienceRangeOf(settings, data, wave, Increased), std::nullopt);
    settings.killSwitch = true;
    EXPECT_EQ(DifficultyState(settings, data, day, false), Default);
}

/// The calendar on a map where it is open, with today chosen.
class CalendarTest : public test::WholeGame {
protected:
    void SetUp() override {
        WholeGame::SetUp();
        auto& manager = KVRManager::Me();
        manager.Initialise();
        ASSERT_TRUE(manager.IsInitialized());
        // Today is read after Initialise, and making it the start date turns it into day 1.
        // Selecting and loading come last, so that the waves won later count for this day.
        today = manager.Today();
        manager.Data().startDate = today;
        manager.Select({today, 1, 1, 1});
        manager.LoadKVR(1, 1);
    }

    void WinWaves(int count) {
        for (int i = 0; i < count; ++i) KVRManager::Me().OnWaveCompleted();
    }

    DayKey today = 0;
};

TEST_F(CalendarTest, TheLastWaveCompletesTheDayAndClaimsItsRewardInTheSameSave) {
    auto& manager = KVRManager::Me();
    WinWaves(5);
    level::SetLevelMode(level::LevelMode::CalendarWave);
    EXPECT_FALSE(manager.IsBossWave());
    // A day has seven waves here, so the boss comes after six wins.
    WinWaves(1);
    EXPECT_TRUE(manager.IsBossWave());
    EXPECT_FALSE(manager.DidCompleteSelectedWave());
    EXPECT_TRUE(manager.OnWaveCompleted());
    EXPECT_FALSE(manager.IsAnyWaveLeft());
    EXPECT_EQ(manager.CompleteDayCount(), 1);
    EXPECT_EQ(manager.completedDayToShow, 1);
    // A finished day must leave the attempts, or it would go on counting as unfinished in the
    // difficulty record.
    EXPECT_FALSE(manager.Data().attemptedDays.contains(today));
    level::SetLevelMode(level::LevelMode::Normal);
}

TEST_F(CalendarTest, ADayPastAShrunkenWaveCountStillEndsAndPlaysItsLastWave) {
    auto& manager = KVRManager::Me();
    WinWaves(5);
    KVRCommonData::Get()->maxWave = 4;  // a remote change in the middle of a day
    // This is the sixth win against a new limit of four, so the day has to end on reaching or
    // passing the limit, not on an exact match.
    EXPECT_TRUE(manager.OnWaveCompleted());
    ASSERT_NE(manager.GetWaveData(), nullptr);
    const auto& waves = LevelDataOf(1, 1);
    EXPECT_EQ(manager.GetWaveData(), &waves.levelsData.back());
    EXPECT_EQ(manager.CurrentWaveUpgradeData().size(),
              waves.recommendedUpgrades.back().upgradeItems.size());
    KVRCommonData::Get()->maxWave = 7;
}

TEST_F(CalendarTest, ANewDateForgetsTheWavesButNotTheRestaurantsAndThirtyDaysStartOver) {
    auto& manager = KVRManager::Me();
    // Yesterday was day 1, played at the second restaurant, two waves won and a booster carried.
    const DayKey yesterday = today - 86400;
    manager.ForgetDayProgress();
    manager.Data().startDate = yesterday;
    manager.Data().currentProgress.currentDate = yesterday;
    manager.Select({yesterday, 1, 1, 2});
    manager.LoadKVR(1, 2);
    WinWaves(2);
    manager.DayProgress()->activeBoosters = {persistence::BoosterTypes::InstantCook};
    manager.Data().status[yesterday - 86400] = true;
    manager.Initialise();
    ASSERT_NE(manager.DayProgress(), nullptr);
    // Comparing the whole record as JSON shows at once that waves and boosters are back to their
    // defaults while world and restaurant stay.
    EXPECT_EQ(ToJson(*manager.DayProgress()).Dump(),
              ToJson(KVRProgress{.worldId = 1, .restaurantId = 2}).Dump());
    // Chosen again today, the day plays where it was first played.
    std::optional<DayRestaurant> last;
    EXPECT_EQ(ChooseDayRestaurant(manager.Data().currentProgress, yesterday, {{1, 1}}, true, last),
              (DayRestaurant{1, 2}));
    EXPECT_EQ(manager.CompleteDayCount(), 1);
    EXPECT_EQ(manager.Data().startDate, yesterday);

    // The preference shifts the game's date. With the start yesterday, a shift of 28 days is day
    // 30 and keeps the record; 29 makes it day 31, which clears the record and sets the shift
    // itself back to zero.
    Preferences::SetInt(kTestDaysPreference, 28);
    manager.Initialise();
    EXPECT_EQ(manager.CompleteDayCount(), 1);
    Preferences::SetInt(kTestDaysPreference, 29);
    manager.Initialise();
    EXPECT_EQ(manager.CompleteDayCount(), 0);
    EXPECT_FALSE(manager.Data().HasUserOpenedKVR());
    EXPECT_EQ(Preferences::GetInt(kTestDaysPreference), 0);
}

TEST_F(CalendarTest, AClockPutBackKeepsTheCalendarOnItsDayWithItsWaves) {
    auto& manager = KVRManager::Me();
    manager.Data().startDate = today - 86400;  // today is day 2, day 1 was missed
    WinWaves(2);
    Preferences::SetInt(kTestDaysPreference, -1);
    manager.Initialise();
    // The clock now says yesterday, but the record is already on today, and the later date wins.
    // Going back would lose the two waves won.
    EXPECT_EQ(manager.Today(), today);
    EXPECT_EQ(manager.Data().currentProgress.currentDate, today);
    EXPECT_EQ(manager.GetCurrentWave(), 2);

    // A record dated by a clock put back before its day 1 names day 1 today.
    manager.Data().startDate = today + 86400;
    manager.Data().currentProgress.currentDate = today;
    manager.Initialise();
    EXPECT_EQ(manager.Today(), today + 86400);
    EXPECT_EQ(manager.Data().currentProgress.currentDate, today + 86400);

    // Once the clock passes that day, the calendar goes on as ever.
    Preferences::SetInt(kTestDaysPreference, 2);
    manager.Initialise();
    EXPECT_EQ(manager.Today(), today + 2 * 86400);
    Preferences::SetInt(kTestDaysPreference, 0);
}

TEST_F(CalendarTest, AnUpgradeCountsForTheDayAndStopsAtItsTop) {
    auto& manager = KVRManager::Me();
    level::SetLevelMode(level::LevelMode::CalendarWave);
    manager.PlayWave();
    const auto item = manager.TryGetUpgradeItem("Bun");
    ASSERT_TRUE(item);
    EXPECT_EQ(upgrades::FindUpgradeItem("Bun"), item);  // the kitchen sees the day's own
    for (int i = 0; i < 5; ++i) manager.Upgrade("Bun");
    EXPECT_EQ(item->currentUpgrade, item->MaxLevel());
    EXPECT_TRUE(manager.IsMaxLevel("Bun"));
    EXPECT_TRUE(manager.IsMaxLevel("NoSuchItem"));
    manager.LeaveMode();
    // Leaving the mode hands the lookup back to the ordinary items, so the day's upgrades do not
    // carry over into normal levels.
    EXPECT_NE(upgrades::FindUpgradeItem("Bun"), item);
}

TEST_F(CalendarTest, MilestonesAreClaimedOneAtATimeEachOnce) {
    constexpr int kGiftOpensWithin = 180;  // frames: the bar's fill and the gift's clip
    auto& manager = KVRManager::Me();
    for (int day = 0; day < 16; ++day) manager.Data().status[today - day * 86400] = true;
    flow::Raise(kOpenCalendarEvent);
    test::Step(2);
    // The index moves on when the claim starts, before the reward is on show, so the gift is
    // already counted while it opens. Sixteen completed days reach two milestones.
    EXPECT_EQ(manager.Data().completedMilestoneIndex, 1);
    // Its gift opens on the bar first, and nothing is claimed meanwhile.
    EXPECT_TRUE(IsMilestoneGiftOpening());
    const auto screen = test::Spawn("<Object/>");
    EXPECT_FALSE(ClaimNextMilestone(*screen->GetTransform()));
    test::Step(kGiftOpensWithin);
    EXPECT_FALSE(IsMilestoneGiftOpening());
    EXPECT_TRUE(flow::IsStateActive(std::string_view("Rewards")));
    EXPECT_FALSE(ClaimNextMilestone(*screen->GetTransform()));  // the first is still on show
    // Popping the rewards returns to the calendar, which then starts the second claim by itself.
    flow::Pop();
    test::Step(kGiftOpensWithin);
    EXPECT_EQ(manager.Data().completedMilestoneIndex, 2);
    EXPECT_TRUE(flow::IsStateActive(std::string_view("Rewards")));
    flow::Pop();
    test::Step(kGiftOpensWithin);
    EXPECT_EQ(manager.Data().completedMilestoneIndex, 2);  // the third takes all 30 days
    EXPECT_TRUE(flow::IsStateActive(std::string_view("Calendar")));
}

TEST_F(CalendarTest, AMilestoneWithoutARewardIsNotCountedAsClaimed) {
    auto& manager = KVRManager::Me();
    KVRCommonData::Get()->milestoneWiseReward[0] = "";
    for (int day = 0; day < 16; ++day) manager.Data().status[today - day * 86400] = true;
    flow::Raise(kOpenCalendarEvent);
    test::Step(180);
    // The claim stops at the empty reward: it neither counts it nor goes on to the second
    // milestone, which sixteen days would also reach.
    EXPECT_EQ(manager.Data().completedMilestoneIndex, 0);
    EXPECT_FALSE(flow::IsStateActive(std::string_view("Rewards")));
    EXPECT_TRUE(flow::IsStateActive(std::string_view("Calendar")));
}

TEST_F(CalendarTest, GemsPaidToPlayComeBackWhenTheWaveNeverStartsAndPayForItUntilItEnds) {
    using economy::CurrencyManager;
    auto& manager = KVRManager::Me();
    const auto gems = [] {
        return CurrencyManager::Get(persistence::CurrencyTypes::PremiumCurrency);
    };
    // No gems are taken in this test; HoldRefund just notes what is owed. A refund therefore shows
    // as a gain over this starting amount.
    const auto before = gems();
    manager.HoldRefund(15);  // paid, and the restaurant could not be loaded
    Fire<flow::WorldMapStateEnteredSignal>();
    EXPECT_EQ(gems(), before + 15);
    EXPECT_EQ(manager.Data().refundGems, 0);
    manager.RefundUnplayed();  // as the next launch does: paid once
    EXPECT_EQ(gems(), before + 15);
    EXPECT_FALSE(manager.IsWavePaid());

    const auto report = [](level::GameLevelStatus status) {
        Fire(level::UpdateLevelStatusSignal{status, false, level::LevelMode::CalendarWave});
    };
    manager.HoldRefund(20);  // paid, and played
    // The start clears the amount owed and marks the wave as paid in its place, so the refund
    // below finds nothing to give back.
    report(level::GameLevelStatus::Started);
    EXPECT_EQ(manager.Data().refundGems, 0);
    EXPECT_TRUE(manager.IsWavePaid());
    manager.RefundUnplayed();  // the next launch after a kill in the wave: nothing comes back
    EXPECT_EQ(gems(), before + 15);
    EXPECT_TRUE(manager.IsWavePaid());
    // A second start must not clear the paid mark. It lasts until the wave ends, here by failing
    // and further down by winning.
    report(level::GameLevelStatus::Started);  // played on after the kill
    report(level::GameLevelStatus::Fail);
    EXPECT_FALSE(manager.IsWavePaid());

    manager.MarkWavePaid();  // played again for a video, and won
    WinWaves(1);
    EXPECT_FALSE(manager.IsWavePaid());
}

TEST_F(CalendarTest, AVideoLimitEndsWithTheDayWhateverItsDateInTheMonth) {
    auto& counter = monetization::adsCacheRecord->kVRPostBoosterRetryAdsCacheData;
    const CalendarAds retry(CalendarAd::Retry);
    counter.adWatchCount = 100;
    counter.lastAdsSeenTime = ServerTime::EpochSeconds();
    EXPECT_TRUE(retry.DailyLimitExhausted());
    // The same day of the month, a month ago.
    counter.lastAdsSeenTime = ServerTime::EpochSeconds() -
                              static_cast<std::int64_t>(TimeSpan::FromDays(31).TotalSeconds());
    // The count is still 100, so the age of the last view alone lifts the limit. Comparing just
    // the day of the month could take the old date for today.
    EXPECT_FALSE(retry.DailyLimitExhausted());
    EXPECT_FALSE(retry.LimitPerRestaurantExhausted());
}

}  // namespace
}  // namespace corvane::calendar
