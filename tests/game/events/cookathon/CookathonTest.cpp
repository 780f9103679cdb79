/*
 * Drives the daily streaming marathon through its system singleton, from opening and cooldown to
 * claims, cloud events, reward art and stream time earned in levels. The fixture writes a
 * three-day configuration, sets the time to Monday 09:00 and empties the record. A test then calls
 * CheckAndActivateEvent, which fills the record read back through Data(), and moves time with
 * SetNow. The time has to be set before activation, because the marathon's day and its end times
 * are worked out from it. The slider test at the end needs none of this, as it passes its own day
 * in.
 */
#include "engine/support/DateTime.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/level/LevelScoreDataSO.h"
#include "game/core/time/ServerTime.h"
#include "game/events/cookathon/CookathonFlow.h"
#include "game/events/cookathon/CookathonSystem.h"
#include "game/level/public/LevelStatus.h"
#include "game/persistence/remote/DataController.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

using namespace cookathon;
using engine::DateTime;

// Moves the device clock and the server time together. A test that needs them to disagree calls
// Clock::UseVirtual alone afterwards.
void SetNow(const DateTime& when) {
    Clock::UseVirtual(when);
    core::ServerTime::SetServerTime(when);
}

// Builds one day's entry with milestone ids counted from 1. Day(1, {60, 180, 360}) gives
// milestones 1 to 3 paying coins_100, coins_200 and coins_300, with a total time of 360. The list
// must not be empty, since its last element is read before the loop, and it has to ascend for that
// element to be the total.
DayWiseCookathonMilestoneData Day(int day, std::vector<int> times, int window = 3600,
                                  int cooldown = 600) {
    DayWiseCookathonMilestoneData entry{.day = day,
                                        .eventTimeInSecs = window,
                                        .eventCooldownTimeInSecs = cooldown,
                                        .eventTotalMilestoneTimeInSecs = times.back()};
    for (std::size_t i = 0; i < times.size(); ++i) {
        entry.milestonesData.push_back({.milestoneId = static_cast<int>(i) + 1,
                                        .milestoneRewardId = Format("coins_{0}", 100 * (i + 1)),
                                        .milestoneStreamTimeInSec = times[i]});
    }
    return entry;
}

/// A marathon open to everyone, on Monday 4 January 2027 at 09:00, with a one-hour window and ten
/// minutes of cooldown.
class Cookathon : public testing::Test {
protected:
    void SetUp() override {
        // The configuration is edited in place through this pointer. The unlock condition is set
        // back to its default here because one test raises it.
        auto config = persistence::DataController<CookathonRemoteConfig>::Data();
        config->featureActive = true;
        config->useLocalTime = false;
        config->unlockCondition = {};
        // Days 1 to 3 stand for Monday to Wednesday, so a test that moves to Thursday finds no
        // entry. Wednesday's cooldown is zero.
        config->dayWiseCookathonMilestoneData = {Day(1, {60, 180, 360}), Day(2, {60, 180, 360}),
                                                 Day(3, {60, 180, 360}, 3600, 0)};
        SetNow(monday);
        // With an empty record the start time reads 0 until a marathon opens, which the test for a
        // day without configuration relies on.
        cookathonRecord.Set({});
    }

    static std::int64_t At(const DateTime& when) { return when.UnixSeconds(); }

    CookathonSystem& system = CookathonSystem::Me();
    DateTime monday{2027, 1, 4, 9};
};

TEST_F(Cookathon, OpensOncePerCalendarDayAndStartsOverTheNextDay) {
    system.CheckAndActivateEvent();
    auto& data = CookathonSystem::Data();
    EXPECT_EQ(data.eventStartTime, At(monday));
    // The window runs from 09:00 to 10:00. The cooldown is added to the window's end, not to the
    // start, so it ends at 3600 + 600 = 4200 seconds, at 10:10.
    EXPECT_EQ(data.eventEndTime, At(monday) + 3600);
    EXPECT_EQ(data.eventCooldonwnEndTime, At(monday) + 4200);
    EXPECT_EQ(data.selectedDay, 1);
    EXPECT_EQ(data.milestoneRewardClaimInfo.size(), 3u);
    // Set by hand so that the next day's reset can be shown to keep it while the stream time goes
    // back to 0.
    data.playedUnlockSequence = true;
    system.UpdateStreamTime(100);

    // Later the same day, window and cooldown over: still the same marathon.
    SetNow(monday.AddSeconds(3 * 3600));
    // Three hours in is 12:00, well past the end of the cooldown at 10:10. Activation goes by the
    // calendar day and not by whether the marathon is over, so the start and the 100 seconds stay.
    EXPECT_FALSE(system.IsEventActiveAndEnabled());
    system.CheckAndActivateEvent();
    EXPECT_EQ(CookathonSystem::Data().eventStartTime, At(monday));
    EXPECT_EQ(CookathonSystem::Data().totalStreamtime, 100);

    const DateTime tuesday = monday.AddDays(1);
    SetNow(tuesday);
    system.CheckAndActivateEvent();
    EXPECT_TRUE(system.IsEventActiveAndEnabled());
    EXPECT_EQ(CookathonSystem::Data().eventStartTime, At(tuesday));
    EXPECT_EQ(CookathonSystem::Data().totalStreamtime, 0);
    EXPECT_EQ(CookathonSystem::Data().selectedDay, 2);
    EXPECT_TRUE(CookathonSystem::Data().playedUnlockSequence);
    EXPECT_TRUE(system.IsContentUnlockFlowComplete());
}

TEST_F(Cookathon, IsActiveUpToItsEndInstantThenCoolsDown) {
    system.CheckAndActivateEvent();
    // The end instant still belongs to the marathon: it is active at 3600 and cooling down at
    // 3601. The cooldown ends at 4200, so 4201 is past both.
    SetNow(monday.AddSeconds(3600));
    EXPECT_TRUE(system.IsEventActiveAndEnabled());
    SetNow(monday.AddSeconds(3601));
    EXPECT_FALSE(system.IsEventActiveAndEnabled());
    EXPECT_TRUE(system.IsCooldownActive());
    SetNow(monday.AddSeconds(4201));
    EXPECT_FALSE(system.IsCooldownActive());

    // Wednesday's marathon has no cooldown: after its end it is neither active nor cooling down.
    const DateTime wednesday = monday.AddDays(2);
    SetNow(wednesday);
    system.CheckAndActivateEvent();
    // With zero cooldown both ends fall on second 3600, so one second later both checks fail.
    SetNow(wednesday.AddSeconds(3601));
    EXPECT_FALSE(system.IsEventActiveAndEnabled());
    EXPECT_FALSE(system.IsCooldownActive());
}

TEST_F(Cookathon, NoMarathonOnADayWithoutConfigurationNorBelowTheUnlockPoint) {
    SetNow(monday.AddDays(3));  // Thursday
    system.CheckAndActivateEvent();
    EXPECT_EQ(CookathonSystem::Data().eventStartTime, 0);

    SetNow(monday);
    // The record is still filled for a locked player. Only IsEventActiveAndEnabled holds the
    // marathon back, so a start time alone does not prove that it is open.
    persistence::DataController<CookathonRemoteConfig>::Data()->unlockCondition = {
        .world = 9, .restaurant = 9, .level = 9};
    system.CheckAndActivateEvent();
    EXPECT_EQ(CookathonSystem::Data().eventStartTime, At(monday));
    EXPECT_FALSE(system.IsEventActiveAndEnabled());
}

TEST_F(Cookathon, OneClaimTakesEveryReachedMilestoneInOrder) {
    system.CheckAndActivateEvent();
    // 200 seconds pass the marks at 60 and 180 but not the one at 360, so two milestones are
    // waiting.
    system.UpdateStreamTime(200);
    EXPECT_EQ(system.CurrentMilestone(), 2);
    EXPECT_TRUE(system.IsMilestoneReached());
    std::vector<std::string> rewards;
    int last = 0;
    // One call hands over both rewards, lowest first, and puts the highest claimed id in the
    // second argument. Called again with nothing newly reached, it returns false.
    ASSERT_TRUE(system.TryClaimMilestoneReward(rewards, last));
    EXPECT_THAT(rewards, testing::ElementsAre("coins_100", "coins_200"));
    EXPECT_EQ(last, 2);
    EXPECT_TRUE(system.IsMilestoneComplete(1));
    EXPECT_TRUE(system.IsMilestoneComplete(2));
    EXPECT_FALSE(system.IsMilestoneComplete(3));
    EXPECT_FALSE(system.IsMilestoneReached());
    EXPECT_FALSE(system.TryClaimMilestoneReward(rewards, last));
    EXPECT_FALSE(system.AreAllMilestonesClaimed());

    // A milestone that the claim map does not know is neither claimable nor claimed.
    CookathonSystem::Data().milestoneRewardClaimInfo.erase(3);
    // The total becomes 700, past the third mark at 360, so only the erased map entry keeps
    // milestone 3 from being claimable.
    system.UpdateStreamTime(500);
    EXPECT_FALSE(system.IsMilestoneReached());
    EXPECT_FALSE(system.IsMilestoneComplete(3));
}

TEST_F(Cookathon, TheForcedCooldownEndsTheMarathonForTheDay) {
    system.CheckAndActivateEvent();
    SetNow(monday.AddSeconds(120));
    system.ActivateForceCooldown();
    EXPECT_FALSE(system.IsEventActiveAndEnabled());
    // The end is set one second before now, 120 - 1 = 119, because the end instant itself still
    // counts as active. The cooldown is counted from now: 120 + 600 = 720.
    EXPECT_EQ(CookathonSystem::Data().eventEndTime, At(monday) + 119);
    EXPECT_EQ(CookathonSystem::Data().eventCooldonwnEndTime, At(monday) + 720);
    SetNow(monday.AddSeconds(2 * 3600));
    system.CheckAndActivateEvent();
    EXPECT_EQ(CookathonSystem::Data().eventStartTime, At(monday));

    // On a device whose clock runs ahead of the trusted one, it still ends at once.
    SetNow(monday.AddDays(1));
    system.CheckAndActivateEvent();
    // Only the device clock moves, so the server time still stands at Tuesday 09:00. An end of 149
    // seconds taken from the device clock would lie ahead of it and leave the marathon active.
    Clock::UseVirtual(monday.AddDays(1).AddSeconds(150));
    system.ActivateForceCooldown();
    EXPECT_FALSE(system.IsEventActiveAndEnabled());
    EXPECT_TRUE(system.IsCooldownActive());
}

/// The marathon's cloud events, by kind.
struct Told : engine::Tracked {
    Told() {
        SignalManager::Subscribe<analytics::CustomAWSAnalytics>(
            this, [this](const analytics::CustomAWSAnalytics& event) {
                // Events of other types are skipped. Those of this type must carry a first
                // attribute, which is the one recorded.
                if (event.analyticsEventType == kSource) kinds.push_back(event.attrib.at(0));
            });
    }
    std::vector<std::string> kinds;
};

TEST_F(Cookathon, AMarathonsEndIsToldOnceHoweverManyWatchItRunOut) {
    // Listening starts before the marathon opens, so the exact list below also shows that opening
    // adds no entry.
    const Told told;
    system.CheckAndActivateEvent();
    SetNow(monday.AddSeconds(3601));
    // The screen and the map's icon both see it.
    Fire(CookathonEventEndSignal{});
    Fire(CookathonEventEndSignal{});
    EXPECT_THAT(told.kinds, testing::ElementsAre("complete"));

    SetNow(monday.AddDays(1));
    // Opening the next marathon makes its end reportable again, hence the second entry.
    system.CheckAndActivateEvent();
    SetNow(monday.AddDays(1).AddSeconds(3601));
    Fire(CookathonEventEndSignal{});
    EXPECT_THAT(told.kinds, testing::ElementsAre("complete", "complete")) << "the next day's";
}

TEST_F(Cookathon, AFreshRecordWithoutMilestonesHasNoArtToWaitFor) {
    CookathonSystem::Data().selectedDay = 0;  // Sunday has no configuration
    system.LoadRewardAsset();
    EXPECT_TRUE(system.isAssetLoaded);

    system.CheckAndActivateEvent();
    // With milestones to show, loading takes a frame: the flag is false right after the call and
    // true after one step.
    system.LoadRewardAsset();
    EXPECT_FALSE(system.isAssetLoaded);
    Step();
    EXPECT_TRUE(system.isAssetLoaded);
    ASSERT_NE(system.RewardArtOf("coins_100"), nullptr);
    EXPECT_EQ(system.RewardArtOf("coins_100")->size(), 1u);
}

TEST_F(Cookathon, AWonStoryLevelAddsItsRoundedSecondsAndALostOneNothing) {
    // This has to come first, as the loop only fires level signals and does not call
    // UpdateStreamTime itself.
    StartCreditingStreamTime();
    system.CheckAndActivateEvent();
    const auto score = Resources::Only<level::LevelScoreDataSO>();
    struct Case {
        level::GameLevelStatus status;
        level::LevelMode mode;
        float seconds;
        int total;
    };
    // The cases share one running total. 61.5 rounds to 62, and 62.5 also rounds to 62, since a
    // half goes to the even number, giving 124. Rounding halves up would give 125.
    for (const Case& each :
         {Case{level::GameLevelStatus::Win, level::LevelMode::Normal, 61.5f, 62},
          Case{level::GameLevelStatus::Win, level::LevelMode::Normal, 62.5f, 124},
          Case{level::GameLevelStatus::Fail, level::LevelMode::Normal, 80, 124},
          Case{level::GameLevelStatus::Win, level::LevelMode::CalendarWave, 80, 124}}) {
        // The seconds travel in the shared score asset and not in the signal, so they must be
        // written before it is fired.
        score->streamTime = each.seconds;
        Fire(level::UpdateLevelStatusSignal{.status = each.status, .mode = each.mode});
        EXPECT_EQ(CookathonSystem::Data().totalStreamtime, each.total) << each.seconds;
    }
}

TEST(CookathonBar, ReachesEachMarkerWithItsMilestoneAndMovesEvenlyBetween) {
    DayWiseCookathonMilestoneData day = Day(1, {600, 1200, 3000});
    struct Case {
        int total, value;
    };
    // Marker n stands at n * 1000 whatever its time. 300 is half of 600 and gives 500, 900 is
    // halfway from 600 to 1200 and gives 1500, and 5000 is held at the last marker, 3000.
    for (const Case& each : {Case{0, 0}, Case{300, 500}, Case{600, 1000}, Case{900, 1500},
                             Case{3000, 3000}, Case{5000, 3000}}) {
        EXPECT_EQ(SliderValueFor(each.total, day), each.value) << each.total;
    }
    // A day without milestones has no marker to move towards and reads as 0.
    EXPECT_EQ(SliderValueFor(100, DayWiseCookathonMilestoneData{}), 0);
}

}  // namespace
}  // namespace corvane::test
