/*
 * Plays levels by firing their signals and checks how the follower count, its multipliers, its
 * milestones and its reports to the services follow. A level takes a stake when its timer starts,
 * and a win gives the stake back with what the served customers brought. SetUp installs a small
 * config in place of the game's own, and the numbers in the tests are worked out from it. Manager,
 * Multipliers and the saved record are shared with the running game, so the order of calls within
 * a test matters.
 */
#include "game/core/customers/CustomerSignals.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/network/NetworkSignals.h"
#include "game/core/time/ServerTime.h"
#include "game/economy/followers/FollowersReport.h"
#include "game/economy/followers/SubscriberDataManager.h"
#include "game/economy/followers/SubscriberMultipliers.h"
#include "game/economy/followers/ads/SubscribersAdsDataHandler.h"
#include "game/economy/rewards/PendingRewards.h"
#include "game/persistence/economy/RewardSignals.h"
#include "platform/cloud/Cloud.h"
#include "platform/http/Http.h"
#include "platform/http/Network.h"
#include "support/LocalServices.h"
#include "support/WholeGame.h"

namespace corvane::economy {

using economy::SubscriberAdsConfig;
using economy::SubscribersAdsDataHandler;
namespace {

class Followers : public test::WholeGame {
protected:
    void SetUp() override {
        WholeGame::SetUp();
        // Milestones stand at 100, 300 and 900 followers. A customer brings 12 from patience 0.6
        // and 5 from 0.3, and a level stakes up to 50.
        Manager().config = {
            .MilestoneRewardsData = {{1, 100, "gems_1"}, {2, 300, "gems_2"}, {3, 900, "gems_3"}},
            .SubscribersGainData = {{{12, 0, 0}, 0.6f}, {{5, 0, 0}, 0.3f}},
            .SubscribersLossData = {{{50, 0, 0}, 1}},
            .Settings = {{1, "TRUE"}}};
    }

    static SubscriberDataManager& Manager() { return SubscriberDataManager::Me(); }
    static SubscriberMultipliers& Multipliers() { return SubscriberMultipliers::Me(); }

    /// The count after a level with one customer, served at full patience.
    static std::uint64_t Play(bool isWon) {
        // The timer signal takes the stake. The second one must not take it again, or a loss from
        // 120 would end at 20 instead of 70.
        Fire<level::GameplayTimerStartedSignal>();
        Fire(customers::LastDishServedData{1});
        Fire<level::GameplayTimerStartedSignal>();  // as after a pause
        Fire(level::LevelEndGrantSignal{.isWon = isWon});
        return Manager().SubscriberCount();
    }
};

TEST_F(Followers, AWinPaysStakeAndGainAndALossKeepsTheStake) {
    Manager().AddSubs(30);
    // The stake cannot exceed what is held: all 30 are staked, and the win pays 30 + 12 = 42. The
    // loss that follows then keeps all 42.
    EXPECT_EQ(Play(true), 42u);
    EXPECT_EQ(Play(false), 0u);
    Manager().AddSubs(120);
    EXPECT_EQ(Play(false), 70u);
    // The count has fallen to 70, yet the milestone at 100 stays unlocked because 120 had reached
    // it.
    EXPECT_TRUE(Manager().IsMilestoneUnlocked(1));

    // With the feature's unlock level moved ahead of the player, a level neither stakes nor pays.
    Manager().config.Settings.front().unlockLevel = 2;
    EXPECT_EQ(Play(true), 70u);
}

TEST_F(Followers, TheirChangesReachTheServicesOnceWhateverBecomesOfTheFirstSend) {
    if (!platform::Cloud::IsClientLoggedIn()) test::LogInAs("ann");
    services::Services& services = test::UseLocalServices();
    // The whole count seeds the services' total once.
    subscribersRecord->subscriberCountReportedToAzure = false;
    Manager().AddSubs(30);
    Manager().TryPostSubscriberDataToAzure();
    test::Step(10);
    // What the services count beyond the device's own count, which stays the same once each
    // change has reached them once.
    const auto beyond = [&] {
        // Read straight from the services' table, so that the device's own idea of what it sent
        // plays no part. A player without a record counts as 0.
        const Json record = services.database.Value(
            "SELECT record FROM tenantPlayers WHERE player = ?1", {platform::Cloud::PlayerId()});
        const std::int64_t counted =
            record.IsNull() ? 0 : Json::Parse(record.AsString())["Scores"]["Subscribers"].AsInt64();
        // Both sides are signed because the services may be behind, which has to come out as a
        // negative number.
        return counted - std::int64_t(Manager().SubscriberCount());
    };
    const std::int64_t inStep = beyond();
    // Had the first report not arrived, this would be 0 - 30 = -30, and the comparisons below
    // would prove nothing.
    ASSERT_GE(inStep, 0);
    // Each way the sends of a level's followers can fail: their answers lost after the services
    // counted them, the services down, the device offline.
    enum class Fault { AnswerLost, ServicesDown, Offline };
    for (const Fault fault : {Fault::AnswerLost, Fault::ServicesDown, Fault::Offline}) {
        // The handler refers to this pass's fault, so it must be replaced before the pass ends, as
        // the second UseLocalServices call does.
        platform::Http::UseLocalServices([&](const platform::HttpRequest& request) {
            if (fault == Fault::ServicesDown) return platform::HttpResponse::NoConnection("down");
            // The request is handled before its answer is dropped, so the services have counted a
            // change that the device believes unsent.
            const platform::HttpResponse answer = services.Handle(request);
            return fault == Fault::AnswerLost ? platform::HttpResponse::NoConnection("lost")
                                              : answer;
        });
        platform::Network::SetOnline(fault != Fault::Offline);
        Play(true);
        test::Step(10);
        EXPECT_GT(FollowersReport::Waiting(), 0) << int(fault);
        // Back, they go again under their ids: each counts once.
        test::UseLocalServices();
        platform::Network::SetOnline(true);
        // In two of the three cases the network never went offline, so the signal that sets off
        // the resend is fired by hand.
        Fire(core::NetworkStateChanged{true});
        test::Step(10);
        EXPECT_EQ(FollowersReport::Waiting(), 0) << int(fault);
        // A win adds 12 overall, so a change counted twice would raise this by 12 and a lost one
        // would lower it by 12.
        EXPECT_EQ(beyond(), inStep) << int(fault);
    }
}

TEST_F(Followers, GainsFollowPatienceAndTheLargestMultiplierPlusTheAdditiveOnes) {
    // The limits belong to the better step: exactly 0.6 already brings 12, while 0.2 is below both
    // and brings nothing.
    for (const auto& [patience, gain] : {std::pair{0.2f, 0u}, {0.45f, 5u}, {0.6f, 12u}}) {
        EXPECT_EQ(Manager().GetSubCountFromPatienceValue(patience), gain);
    }
    struct Perk : ISubscriberMultiplier {
        float Multiplier() const override { return 0.5f; }
        bool IsAdditive() const override { return true; }
    };
    Fire(TriggerRewardSignal{"double_followers_15m"});
    SubscribersAdsDataHandler::StartBoost();
    Multipliers().AddMultiplier(MakeShared<Perk>(), core::ServerTime::EpochSeconds() + 60);
    // The two boosts do not stack: the larger, 2, is taken and the perk's 0.5 added. 5 * 2.5 =
    // 12.5 comes out as 12.
    EXPECT_EQ(Manager().GetSubCountFromPatienceValue(0.45f), 12u);
    Multipliers().RemoveMultiplier<Perk>();
    EXPECT_EQ(Multipliers().TotalMultiplier(), 2);
}

TEST_F(Followers, DoubleFollowersAddUpAndRunOut) {
    for (int i = 0; i < 2; ++i) Fire(TriggerRewardSignal{"double_followers_15m"});
    // Two rewards of 15 minutes last 1800 seconds together. After 1700 the second still runs and
    // the factor is 2, not 4; after 1900 both are over.
    Run({"skip 1700"});
    EXPECT_EQ(Multipliers().CalculateMultipliers(), 2);
    Run({"skip 200"});
    EXPECT_EQ(Multipliers().CalculateMultipliers(), 1);
}

TEST_F(Followers, CrossedMilestonesAreOwedOnceAsSoonAsTheyAreClaimed) {
    EXPECT_EQ(Manager().GetFirstUncollectedRewardMilestone(), 1u);
    Manager().AddSubs(450);
    // Progress is measured between neighbouring milestones: 450 lies 150 into the 600 from 300 to
    // 900, which is 0.25.
    EXPECT_EQ(Manager().config.CalculateProgress(450), 0.25f);
    EXPECT_TRUE(Manager().ClaimPendingRewards());
    EXPECT_FALSE(Manager().ClaimPendingRewards());
    EXPECT_EQ(PendingRewards::All(), (std::vector<std::string>{"gems_1", "gems_2"}));
    EXPECT_EQ(Manager().GetFirstUncollectedRewardMilestone(), 3u);
}

TEST_F(Followers, ClosingTheTabletEarlyHandsOverTheReward) {
    // Exactly 100 already reaches the first milestone, so gems_1 is owed. Leaving the tablet with
    // "back" must still bring up the reward popup.
    Manager().AddSubs(100);
    Run({"tap btnSettings", "tap btnClose", "until Tablet", "back", "expect FollowerRewards", "map",
         "expect record GameData /currency/currencies/0/count 31"});
}

}  // namespace
}  // namespace corvane::economy
