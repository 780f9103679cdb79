/*
 * Runs two stocks that refill with time, the player's lives and an EnergySystem, through waiting,
 * spending, buying and unlimited periods. Suspend moves the clock while the game goes on, Relaunch
 * moves it after a reset, as if the game had been closed, and the two can end differently. The
 * Lives tests work on the LifeSystem that Me hands out, while the Energy fixture owns its system,
 * data and settings.
 */
#include "engine/ui/Button.h"
#include "game/core/signals/CommonSignals.h"
#include "game/core/time/ServerTime.h"
#include "game/economy/currency/CurrencyManager.h"
#include "game/economy/lives/LifeRefill.h"
#include "game/economy/public/EnergySystem.h"
#include "game/persistence/Record.h"
#include "game/persistence/economy/LifeSystem.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

using namespace economy;
using core::ServerTime;

void Suspend(double seconds) {
    Clock::Skip(seconds);
    // Gives the running game time to notice the skip, and is one reason why the checks allow a
    // second or two.
    RunFor(0.6);
}

struct Lives : testing::Test {
    /// A launch after the game was closed for so long.
    void Relaunch(double seconds) {
        core::DependencyResolver::Reset();
        Clock::Skip(seconds);
    }
    static LifeSystem& Me() { return LifeSystem::Me(); }

    const double interval = Me().Rules().regenerateSeconds;
};

// Five lives are missing. 2.5 intervals give back 2 and leave half of one on the countdown; the
// other 3 need 0.5 + 2 = 2.5 intervals.
TEST_F(Lives, ComeBackOneByOneInTheBackgroundAndWhileClosed) {
    EXPECT_TRUE(Me().Reduce(5));
    EXPECT_FALSE(Me().CanPlay());
    Suspend(interval * 2.5);
    EXPECT_EQ(Me().Balance(), 2u);
    EXPECT_NEAR(Me().TimeToNext().TotalSeconds(), interval / 2, 2);
    EXPECT_NEAR(Me().GetTotalTimeToRestore()->TotalSeconds(), interval * 2.5, 2);
    Relaunch(interval);
    EXPECT_EQ(Me().Balance(), 3u);
    Suspend(interval * 10);
    EXPECT_EQ(Me().Balance(), 5u);

    Me().Reduce();
    EXPECT_NEAR(Me().TimeToNext().TotalSeconds(), interval, 1) << "time spent full is not banked";
}

// The clock goes back a day, first with the game running and then while it is closed. A countdown
// measured against the old time would last a day longer.
TEST_F(Lives, AClockTurnedBackGivesNothingAndNeverStretchesTheCountdown) {
    Me().Reduce(2);
    Suspend(60);
    Suspend(-86400);  // while the game runs, the countdown goes on from where it stood
    EXPECT_NEAR(Me().TimeToNext().TotalSeconds(), interval - 60, 2);
    Clock::UseVirtual(Clock::UtcNow().AddDays(-1));
    Relaunch(0);
    RunFor(1);
    EXPECT_EQ(Me().Balance(), 3u);
    EXPECT_LE(Me().TimeToNext().TotalSeconds(), interval) << "while closed, it starts again";
    Suspend(interval);
    EXPECT_EQ(Me().Balance(), 4u);
}

// With 1 of 2 minutes used, adding 3 leaves 4, or 240 seconds. While that lasts Reduce takes
// nothing and GiveLifeBack adds nothing, so 1 life remains.
TEST_F(Lives, UnlimitedTimeAddsUpAndRefillsOnlyIfItEndsWhileClosed) {
    Me().Reduce(4);
    Me().AddInfiniteLivesMinutes(2);
    Suspend(60);
    Me().AddInfiniteLivesMinutes(3);
    EXPECT_NEAR(Me().InfiniteTimeLeft().TotalSeconds(), 240, 1);
    EXPECT_FALSE(Me().Reduce());
    Me().GiveLifeBack();
    Suspend(241);
    EXPECT_FALSE(Me().IsInfiniteActive());
    EXPECT_EQ(Me().Balance(), 1u);

    Me().AddInfiniteLivesMinutes(1);
    Relaunch(61);
    EXPECT_EQ(Me().Balance(), 5u);
}

TEST_F(Lives, AFeatureRaisesTheMaximumWhileItLasts) {
    Me().AddLifeCount("BattlePass", 8);
    // 5 + 4 would pass the raised maximum of 8, so nothing is added, not even a part; the 7 below
    // is 5 plus two intervals.
    EXPECT_FALSE(Me().Add(4));
    Suspend(interval * 2);
    EXPECT_EQ(Me().Balance(), 7u);
    Me().RemoveLifeCount("BattlePass");
    EXPECT_EQ(Me().Balance(), 5u);
}

TEST_F(Lives, ARestoreFromTheCloudTakesOverItsUnlimitedTime) {
    persistence::CloudValues cloud;
    cloud["LifeSystem"] =
        Format(R"({{"lifeBalance":5,"infiniteLivesMintues":1,"infiniteLiveStartTime":{0}}})",
               ServerTime::EpochSeconds());
    persistence::ServerToLocalDataMapping::WriteServerDataInLocalCache(cloud);
    EXPECT_TRUE(Me().IsInfiniteActive());
    bool hasEnded = false;
    Me().InfiniteChangedEvent.Add([&] { hasEnded = true; });
    Suspend(61);
    EXPECT_TRUE(hasEnded);
}

TEST_F(Lives, ARefillIsPaidOnlyWhenLivesAreMissing) {
    CurrencyManager::Me();
    Me().Reduce();
    EXPECT_FALSE(BuyLivesRefill(false));
    Fire(CollectCurrencySignalData{Gems(LivesRefillCost() * 2)});
    EXPECT_TRUE(BuyLivesRefill(false));
    // Refused because the lives are full again, so of two refills' worth of gems one is left.
    EXPECT_FALSE(BuyLivesRefill(false));
    EXPECT_EQ(Me().Balance(), 5u);
    EXPECT_EQ(CurrencyManager::Get(CurrencyTypes::PremiumCurrency), LivesRefillCost());
}

TEST_F(Lives, ThePanelAsksTheClanOncePerCoolDown) {
    int requests = 0;
    const Tracked clan;
    SignalManager::Subscribe<core::RequestLifeOnClanSignal>(&clan, [&] { ++requests; });
    const auto button =
        Spawn("<GetMoreLivesPanel/>")->Find("btnRequestLives")->GetComponent<Button>();
    button->Click();
    Suspend(Me().Rules().request.coolDownInSeconds - 60);
    EXPECT_FALSE(button->IsInteractable());
    // Goes past the button, to show that the cool-down holds for the request itself.
    Me().Request();
    Suspend(60);
    button->Click();
    EXPECT_EQ(requests, 2);
}

struct Energy : testing::Test {
    void Start(std::uint32_t balance, int secondsAgo) {
        data->balance = balance;
        data->lastRegenerateTime = ServerTime::EpochSeconds() - secondsAgo;
        energy.Init(data, settings);
    }

    Shared<EnergyData> data = MakeShared<EnergyData>();
    EnergySettings settings;
    int uploads = 0;
    EnergySystem energy{[this](bool wasSpent) { uploads += wasSpent; }};
};

// 250 seconds at 120 each give 2 energy and 10 seconds towards the next, hence 110 left. The
// forced 10 lift 4 to 14, so 15 is refused. AddRemain must not cut that surplus, or 10 could not
// be spent.
TEST_F(Energy, CatchesUpMayBeBoughtBeyondTheMaximumAndUploadsOnlySpends) {
    Start(2, 250);
    EXPECT_EQ(energy.Balance(), 4u);
    EXPECT_EQ(energy.TimeToNext().TotalSeconds(), 110);
    EXPECT_FALSE(energy.Add(10));
    EXPECT_TRUE(energy.Add(10, true));
    energy.AddRemain();
    EXPECT_FALSE(energy.Reduce(15));
    EXPECT_TRUE(energy.Reduce(10));
    EXPECT_EQ(energy.TimeToNext().TotalSeconds(), 120);
    EXPECT_EQ(uploads, 1);
}

// Unlike lives, energy is full when the unlimited time runs out with the game open.
TEST_F(Energy, UnlimitedTimeSuspendsRegenerationAndEndsFull) {
    Start(1, 0);
    energy.AddInfiniteSeconds(600);
    Suspend(300);
    EXPECT_EQ(energy.Balance(), 1u);
    Suspend(301);
    EXPECT_EQ(energy.Balance(), 5u);
}

TEST_F(Energy, AnIntervalOfZeroDoesNotCrash) {
    // Set before Start, as Init takes the settings. With no interval to divide by, the energy
    // counts as full at once.
    settings.regenerateTimeInSec = 0;
    Start(1, 10);
    EXPECT_EQ(energy.Balance(), 5u);
}

}  // namespace
}  // namespace corvane::test
