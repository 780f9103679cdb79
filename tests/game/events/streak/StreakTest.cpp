/*
 * Plays the streak event through a virtual week and checks which event window is chosen, how the
 * streak moves, and when a restore ad is offered. Two counters carry the streak: a win or a loss
 * changes updatedStreak at once, while currentStreak keeps the last settled value until the
 * sequence is displayed or the game starts up again. The event system and its data are shared by
 * the whole program, so the fixture resets them and the clock before each test.
 */
#include "engine/support/DateTime.h"
#include "game/core/time/ServerTime.h"
#include "game/events/streak/SEDataSystem.h"
#include "game/events/streak/StreakAds.h"
#include "game/monetization/Sheets.h"
#include "game/monetization/ads/AdsManager.h"
#include "game/persistence/monetization/AdsCacheData.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

using namespace streak;
using engine::DateTime;
using Status = StreakLevelProgressStatus;

// Moves both clocks together, so code that reads the virtual clock and code that reads the server
// time agree on the moment.
void SetNow(const DateTime& when) {
    Clock::UseVirtual(when);
    core::ServerTime::SetServerTime(when);
}

/// A configuration of its own: Monday for two days and Thursday for one, milestones 5 and 10.
class Streak : public testing::Test {
protected:
    void SetUp() override {
        SetNow(wednesday);
        config = Resources::Only<SERemoteConfig>();
        config->killSwitch = false;
        config->unlockCondition = config->iconUnlockCondition = {};
        const std::vector<MilestoneData> milestones{{5, "coins_500"}, {10, "gems_5"}};
        // Durations are in hours: 72 is three days from the unlock, and the 48 and 24 below are
        // the two days and the one day of the weekly events.
        config->eventDataOnUnlock = {
            .eventId = "first", .duration = 72, .milestoneLevels = milestones};
        config->events = {
            {.eventId = "mon", .startDay = 1, .duration = 48, .milestoneLevels = milestones},
            {.eventId = "thu", .startDay = 4, .duration = 24, .milestoneLevels = milestones}};
        // The data is static and would otherwise carry one test's event and streak into the next.
        SEDataSystem::Data() = {};
    }

    /// The unlock event under way, at this streak with nothing pending.
    void Running(std::uint32_t streak) {
        // Activation comes first, while the unlock sequence still counts as unplayed, because that
        // is what selects the unlock event and not a weekly one.
        system.CheckAndActivateEvent();
        SEDataSystem::Data().playedUnlockSequence = true;
        SEDataSystem::Data().currentStreak = SEDataSystem::Data().updatedStreak = streak;
        SetNow(wednesday.AddSeconds(60));
    }

    DateTime wednesday{2027, 1, 6, 10};
    Ref<SERemoteConfig> config;
    SEDataSystem& system = SEDataSystem::Me();
};

// With the unlock sequence already played, only the weekly events compete. On Wednesday at 10:00
// the 48 hours from Monday are over, so Thursday's event is taken although it has not begun. On
// Tuesday Monday's event is in its second day.
TEST_F(Streak, WeeklyWindowsSkipOneThatEndedAndTakeOneStillToCome) {
    SEDataSystem::Data().playedUnlockSequence = true;
    system.CheckAndActivateEvent();
    EXPECT_EQ(SEDataSystem::Data().eventId, "thu");
    EXPECT_FALSE(system.IsEventActive());  // it starts tomorrow
    SetNow(DateTime{2027, 1, 5, 10});
    // Forgets the chosen event, so that the next check chooses afresh for the new date.
    SEDataSystem::Data().eventId.clear();
    system.CheckAndActivateEvent();
    EXPECT_EQ(SEDataSystem::Data().eventId, "mon");
    EXPECT_TRUE(system.IsEventActive());
    EXPECT_EQ(system.GetDayOfEvent(), 2);
}

TEST_F(Streak, WinsClimbToTheMilestoneLossesBreakAndAnAdRestores) {
    Running(4);
    system.UpdateStreakStatus(Status::LEVELWON);
    EXPECT_EQ(SEDataSystem::Data().currentStreak, 4u);
    EXPECT_EQ(SEDataSystem::Data().updatedStreak, 5u);
    // Settles the win: currentStreak goes from 4 to 5. The restore below copies that value back,
    // so without this step it would return 4.
    system.OnDisplayingStreakSequence();
    system.UpdateStreakStatus(Status::LEVELSTARTED);
    system.UpdateStreakStatus(Status::LEVELFAILED);
    EXPECT_EQ(SEDataSystem::Data().updatedStreak, 0u);
    EXPECT_EQ(SEDataSystem::Data().status, Status::LEVELFAILED);
    system.RestoreStreakToCurrent();
    EXPECT_EQ(SEDataSystem::Data().updatedStreak, 5u);
    EXPECT_EQ(SEDataSystem::Data().status, Status::NONE);
}

TEST_F(Streak, AWinPastTheFinalMilestoneReachesItAgain) {
    // The streak already stands at the last milestone, 10. A win steps currentStreak back to 9 and
    // leaves updatedStreak at 10, so the climb from 9 to 10 happens again and never shows 11.
    Running(10);
    system.UpdateStreakStatus(Status::LEVELWON);
    EXPECT_EQ(SEDataSystem::Data().currentStreak, 9u);
    EXPECT_EQ(SEDataSystem::Data().updatedStreak, 10u);
}

TEST_F(Streak, AClaimInsideTheWindowEndsItAndAnEndedEventZeroesTheStreak) {
    Running(5);
    // The boundary is inclusive: a claim one second before the start belongs to an earlier window
    // and changes nothing, while one at the very start ends this event.
    system.SetRewardClaimTime(SEDataSystem::Data().eventStartTime - 1);
    EXPECT_TRUE(system.IsEventActive());
    system.SetRewardClaimTime(SEDataSystem::Data().eventStartTime);
    EXPECT_FALSE(system.IsEventActive());
    EXPECT_EQ(system.GetDayOfEvent(), 0);
    system.UpdateStreakStatus(Status::LEVELWON);
    EXPECT_EQ(SEDataSystem::Data().currentStreak, 0u);
    // The claimed window is not chosen again.
    system.CheckAndActivateEvent();
    EXPECT_NE(SEDataSystem::Data().eventId, "first");
}

TEST_F(Streak, ARestartDuringALevelShowsItsLossWithoutSavingIt) {
    Running(3);
    system.UpdateStreakStatus(Status::LEVELSTARTED);
    // Start-up finds the status still at LEVELSTARTED and counts the level as lost. Only
    // updatedStreak drops to 0; currentStreak keeps the 3 that a restore would need.
    system.OnGameDataReady();
    EXPECT_EQ(SEDataSystem::Data().updatedStreak, 0u);
    EXPECT_EQ(SEDataSystem::Data().currentStreak, 3u);
}

TEST_F(Streak, StartUpCommitsAPendingWinUnlessItReachesAMilestone) {
    // From 2 to 3 no milestone is met, so start-up settles currentStreak at 3. From 4 to 5
    // milestone 5 is met, so currentStreak stays at 4 and the climb is still pending.
    for (const auto& [from, to] : {std::pair{2u, 3u}, std::pair{4u, 5u}}) {
        Running(from);
        SEDataSystem::Data().updatedStreak = to;
        SEDataSystem::Data().status = Status::LEVELWON;
        system.OnGameDataReady();
        EXPECT_EQ(SEDataSystem::Data().currentStreak, to == 5u ? 4u : 3u) << to;
        SEDataSystem::Data() = {};
    }
}

TEST_F(Streak, TheRestoreAdIsOfferedByStreakMilestoneAndDailyLimit) {
    monetization::AdsManager::Me().Init();
    RunFor(2);
    const auto ads = Resources::Only<SEAdsConfig>();
    ads->killSwitch = false;
    ads->minStreakLevelToShowRestoreOption = 3;
    ads->showForMilestoneLevel = false;
    ads->dailyLimit = 1;
    // Milestones 5 and 10: a loss at 4 would have reached one.
    for (const auto& [streak, isOffered] :
         {std::pair{2u, false}, std::pair{3u, true}, std::pair{4u, false}, std::pair{5u, true}}) {
        Running(streak);
        EXPECT_EQ(SEAdsDataHandler().CanShowStreakRestorePopup(), isOffered) << streak;
    }
    system.UpdateStreakStatus(Status::LEVELFAILED);
    test::Sheets sheets;
    // The restore runs as the ad's callback, so the streak comes back through the tap that
    // finishes the ad.
    SEAdsDataHandler().Watch([this] { system.RestoreStreakToCurrent(); });
    sheets.Tap("btnFinishAd");
    EXPECT_EQ(SEDataSystem::Data().updatedStreak, 5u);
    EXPECT_EQ(monetization::adsCacheRecord->streakEventAdsCacheData.adWatchCount, 1u);
    EXPECT_FALSE(SEAdsDataHandler().CanShowStreakRestorePopup());
    // One watched ad uses up the daily limit of 1. A day later the 72-hour event still runs and
    // the offer returns.
    SetNow(wednesday.AddDays(1));
    EXPECT_TRUE(SEAdsDataHandler().CanShowStreakRestorePopup());
}

}  // namespace
}  // namespace corvane::test
