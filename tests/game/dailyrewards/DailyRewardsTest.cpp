/*
 * Tests the seven-day reward calendar across simulated launches: when it may be opened, which day
 * comes next, and that a reward is credited once. Tests move time through LaunchDaysLater, which
 * also drops the running services, while dailyRewardRecord carries the player's progress over.
 * TakeToday makes the three calls of a full visit in order; a test that stops after the first
 * leaves the reward pending.
 */
#include "game/core/time/ServerTime.h"
#include "game/dailyrewards/DailyRewardSystem.h"
#include "game/economy/currency/CurrencyManager.h"
#include "game/economy/rewards/RewardController.h"
#include "game/persistence/remote/DataController.h"
#include "support/LocalServices.h"

namespace corvane::test {
namespace {

using namespace dailyrewards;
using persistence::CurrencyTypes;

struct DailyRewards : testing::Test {
    void SetUp() override {
        UseLocalServices();
        LogInAs("daily");
        const auto config = DailyRewardConfigData::Me();
        config->dailyRewardData = {"gems_1",  "gems_2",  "gems_3", "gems_5",
                                   "gems_10", "gems_15", "gems_20"};
        config->unlockCondition = {};
        // Left false, the flag would make the eligibility check refuse for the whole first run.
        dailyRewardRecord->hasFirstSessionChecked = true;
        dailyRewardRecord.Save();
        StartServices();
    }

    /// What credits a reward in the game.
    static void StartServices() {
        economy::CurrencyManager::Me();
        economy::RewardController::Me();
    }

    static DailyRewardSystem& System() { return DailyRewardSystem::Me(); }
    static unsigned Gems() { return economy::CurrencyManager::Get(CurrencyTypes::PremiumCurrency); }

    /// A new launch, so many calendar days later.
    static void LaunchDaysLater(int days) {
        // The old instances go before the clock moves, so the new ones start on the later day.
        core::DependencyResolver::Reset();
        Clock::Skip(days * 86400.0);
        StartServices();
    }

    /// Opens the calendar and takes the day's reward.
    static void TakeToday() {
        System().InitRewardData();
        System().GiveRewards();
        System().Collect();
    }
};

TEST_F(DailyRewards, NeverInTheRunOfTheFirstCheckNorTwiceADay) {
    dailyRewardRecord->hasFirstSessionChecked = false;
    EXPECT_FALSE(System().IsEligibleToCollectRewards());
    EXPECT_FALSE(System().IsEligibleToCollectRewards()) << "the whole run is left out";
    LaunchDaysLater(0);
    ASSERT_TRUE(System().IsEligibleToCollectRewards());
    TakeToday();
    EXPECT_EQ(System().GetCurrentRewardDay(), 0);
    EXPECT_FALSE(System().IsEligibleToCollectRewards());
    LaunchDaysLater(1);
    EXPECT_TRUE(System().IsEligibleToCollectRewards());
}

TEST_F(DailyRewards, AMissedDayWaitsUnlessPunishedAndTheSeventhStartsAgain) {
    struct Case {
        bool canPunish;
        int gap;
        int dayAfter;
    };
    for (const Case c : {Case{false, 4, 3}, Case{true, 4, 0}, Case{true, 1, 3}}) {
        dailyRewardRecord.Set({});
        dailyRewardRecord->hasFirstSessionChecked = true;
        DailyRewardConfigData::Me()->canPunish = c.canPunish;
        LaunchDaysLater(0);
        for (int day = 0; day < 3; ++day) {
            TakeToday();
            LaunchDaysLater(1);
        }
        // The loop above ends with one day already skipped, so only gap - 1 are added. Day index 2
        // was the last taken: a gap of 4 goes on to 3, or back to 0 when punished, and a gap of 1
        // is not punished.
        LaunchDaysLater(c.gap - 1);
        TakeToday();
        EXPECT_EQ(System().GetCurrentRewardDay(), c.dayAfter) << c.canPunish << " " << c.gap;
    }
    DailyRewardConfigData::Me()->canPunish = false;
    // The last case leaves the index at 3; this climbs day by day to the last one, from which the
    // next visit wraps to 0.
    for (int day = System().GetCurrentRewardDay(); day < kTotalDays - 1; ++day) {
        LaunchDaysLater(1);
        TakeToday();
    }
    EXPECT_EQ(System().GetCurrentRewardDay(), kTotalDays - 1);
    LaunchDaysLater(1);
    TakeToday();
    EXPECT_EQ(System().GetCurrentRewardDay(), 0) << "a new cycle";
}

TEST_F(DailyRewards, AShortListOfRewardsKeepsTheCalendarClosed) {
    DailyRewardConfigData::Me()->dailyRewardData = {"gems_1", "gems_2"};
    ExpectCaughtExceptions(0);
    EXPECT_FALSE(System().IsEligibleToCollectRewards());
    System().InitRewardData();
    // Two rewards cannot fill the calendar, so no day is opened and the index stays at -1, one
    // before the first day's 0.
    EXPECT_EQ(System().GetCurrentRewardDay(), -1);
}

TEST_F(DailyRewards, AnAdvancedDayIsCreditedOnceByTheNextLaunch) {
    const unsigned gems = Gems();
    System().InitRewardData();  // the popup opened, and the game was killed
    EXPECT_EQ(dailyRewardRecord->pendingRewards, "gems_1");
    EXPECT_EQ(Gems(), gems);
    LaunchDaysLater(0);
    System().CheckForPendingRewardsAndDistribute();
    // The first call pays gems_1 and empties pendingRewards, so the second finds nothing and the
    // total grows by 1, not 2.
    System().CheckForPendingRewardsAndDistribute();
    EXPECT_EQ(Gems(), gems + 1);
    EXPECT_EQ(dailyRewardRecord->pendingRewards, "");
    EXPECT_FALSE(System().IsEligibleToCollectRewards()) << "the day is taken";
}

}  // namespace
}  // namespace corvane::test
