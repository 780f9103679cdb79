/*
 * Grants, claims and collects rewards and checks what the player ends up with. A grant is fired as
 * a signal with a success and a failure action, and the Rewards fixture writes each answer down as
 * a plus or minus sign and a reward's id. Claims go through ClaimRewards, stay owed in
 * PendingRewards, and are paid when the popup exits or by a CheckForPendingRewardsCollect signal.
 * Launch stands for a restart anywhere along that path. The trophy tests register a Leaderboard
 * that records reports and leaves the moment and kind of answer to the test.
 */
#include "game/clans/league/TrophyReports.h"
#include "game/clans/public/ClanLeaderboard.h"
#include "game/core/network/NetworkSignals.h"
#include "game/economy/currency/CurrencyManager.h"
#include "game/economy/public/Grant.h"
#include "game/economy/rewards/PendingRewards.h"
#include "game/economy/rewards/RewardController.h"
#include "game/economy/rewards/popup/MilestoneRewardsUi.h"
#include "game/economy/rewards/popup/RewardStateManager.h"
#include "game/persistence/Record.h"
#include "game/persistence/economy/LifeSystem.h"
#include "game/persistence/economy/RewardLooks.h"
#include "game/persistence/records/GameData.h"
#include "game/persistence/store/LocalDataStore.h"
#include "game/ui/public/GenericPopups.h"
#include "platform/http/KeptRequest.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

using namespace economy;
using testing::ElementsAre;
using testing::IsEmpty;

Reward BoosterReward(std::string name, int quantity) {
    return {name, RewardType::Booster, name, quantity};
}

struct Rewards : testing::Test {
    Rewards() { Launch(); }

    /// Forgets all that is not on disk.
    static void Launch() {
        // The reset comes first, or it would drop the managers made below. Both results are
        // ignored: the calls make the managers exist before a test fires its first signal.
        DependencyResolver::Reset();
        CurrencyManager::Me();
        RewardController::Me();
    }
    static Ref<RewardStateManager> OpenPopup() {
        const auto state = Spawn<RewardStateManager>();
        state->Enter("ShowRewards");
        return state;
    }
    static std::uint32_t GemCount() { return CurrencyManager::Get(CurrencyTypes::PremiumCurrency); }

    std::vector<std::string> outcomes;
    const RewardAction succeeded = [this](const Reward& it) { outcomes.push_back("+" + it.id); };
    const RewardAction failed = [this](const Reward& it) { outcomes.push_back("-" + it.id); };
};

// A success names the first reward of the grant, a failure the one that was refused. What cannot
// be credited counts differently by kind: an avatar beside coins is passed over and the coins
// still arrive, while the Spatula booster fails its group, so the 3 gems listed before it are not
// credited either.
TEST_F(Rewards, EveryGrantAnswersOnceWhenAllItsRewardsAreTried) {
    const Reward coins{"coins", RewardType::GrindCurrency, "", 200};
    const Reward gems{"gems", RewardType::PremiumCurrency, "", 3};
    // Nothing in the game credits an avatar.
    const Reward avatar{"avatar", RewardType::Avatar, "chef", 1};
    struct Case {
        std::function<void(const RewardAction&, const RewardAction&)> grant;
        std::vector<std::string> outcomes;
        std::uint32_t coins = 0;
        std::uint32_t gems = 0;
    };
    const auto trigger = [](std::string id) {
        return [id](const RewardAction& yes, const RewardAction& no) {
            Fire(TriggerRewardSignal{id, yes, no});
        };
    };
    const auto dynamic = [](Reward first, std::vector<Reward> others) {
        return [first, others](const RewardAction& yes, const RewardAction& no) {
            Fire(DynamicRewardSignal{first, others, yes, no});
        };
    };
    const Case cases[] = {
        {trigger("box_silver"), {"+coins_500"}, 500, 5},
        {dynamic(coins, {gems}), {"+coins"}, 200, 3},
        {dynamic(coins, {avatar}), {"+coins"}, 200, 0},
        {dynamic(avatar, {}), {"-avatar"}},
        {dynamic(avatar, {avatar}), {"-avatar"}},
        {dynamic(gems, {BoosterReward("Spatula", 1)}), {"-Spatula"}},
        {trigger("no_such_reward"), {"-no_such_reward"}},
        {trigger(""), {"-"}},
    };
    for (const Case& row : cases) {
        outcomes.clear();
        // The rows share one wallet, so each is measured from the balances just before it: the
        // second row must add 200 coins and 3 gems to the 500 and 5 of the first.
        const std::uint32_t coinsBefore = CurrencyManager::CurrentCoins();
        const std::uint32_t gemsBefore = GemCount();
        row.grant(succeeded, failed);
        EXPECT_EQ(outcomes, row.outcomes);
        EXPECT_EQ(CurrencyManager::CurrentCoins() - coinsBefore, row.coins) << row.outcomes[0];
        EXPECT_EQ(GemCount() - gemsBefore, row.gems) << row.outcomes[0];
    }
    // The other rows hold currencies, avatars, a refused booster and unknown ids, so these 15
    // minutes come from box_silver.
    EXPECT_EQ(LifeSystem::Me().InfiniteTimeLeft().TotalMinutes(), 15);
}

// Four rewards are tried as one group. The last is unknown, so the 4 gems, 100 coins and 2
// boosters before it stay uncredited and the answer names "unknown" alone.
TEST_F(Rewards, AGroupThatCannotBeCreditedWholeCreditsNoneOfItAndKeepsTheOuterMark) {
    const persistence::Record<std::vector<int>> marks{"RewardTestMarks"};
    const std::uint32_t coinsBefore = CurrencyManager::CurrentCoins();
    economy::Run({.name = "test_claim", .Execute = [&] {
                      Fire(DynamicRewardSignal{{"gems", RewardType::PremiumCurrency, "", 4},
                                               {{"coins", RewardType::GrindCurrency, "", 100},
                                                BoosterReward("8", 2),
                                                {"unknown", RewardType::Booster, "10", 9}},
                                               succeeded,
                                               failed});
                      // Runs after the refusal but inside the same Run, so it shows that undoing
                      // the group leaves the rest of the outer work in place.
                      marks->push_back(1);
                      marks.Save();
                  }});
    Fire(TriggerRewardSignal{"lives_3", succeeded, failed});
    // At 5 lives the reward is refused. One life less makes room, and 4 + 3 is cut to the maximum
    // of 5.
    LifeSystem::Me().Reduce();
    Fire(TriggerRewardSignal{"lives_3", succeeded, failed});
    EXPECT_THAT(outcomes, ElementsAre("-unknown", "-lives_3", "+lives_3"));
    persistence::LocalDataStore::CloseMain();
    EXPECT_EQ(GemCount(), 0u);
    EXPECT_EQ(CurrencyManager::CurrentCoins(), coinsBefore);
    EXPECT_THAT(*marks, ElementsAre(1));
    EXPECT_EQ(LifeSystem::Me().Balance(), 5u);
}

TEST_F(Rewards, ATimedBoosterWithoutUnlimitedBoostersStillSucceeds) {
    // The first reward is empty and a success names the first reward, so the answer is a bare "+"
    // without the booster's name.
    Fire(DynamicRewardSignal{{}, {BoosterReward("InfiniteBurnProof", 15)}, succeeded, failed});
    EXPECT_THAT(outcomes, ElementsAre("+"));
}

// Counts are signed in a Reward but unsigned in the signal. 2147483647 is credited as 2147483646,
// and -1 as 0 instead of wrapping round to a huge amount.
TEST_F(Rewards, ACurrencyCreditStopsBelowTheLargestWholeNumber) {
    std::vector<std::uint32_t> credited;
    const Tracked wallet;
    SignalManager::Subscribe<CollectCurrencySignalData>(
        &wallet,
        [&](const CollectCurrencySignalData& it) { credited.push_back(it.currency.count); });
    Fire(DynamicRewardSignal{{"most", RewardType::PremiumCurrency, "", 2147483647},
                             {{"least", RewardType::GrindCurrency, "", -1}},
                             succeeded,
                             failed});
    EXPECT_THAT(credited, ElementsAre(2147483646u, 0u));
}

TEST_F(Rewards, AClaimIsGrantedOnceWhenItsPopupCloses) {
    // An empty id and an unknown one are passed over, while a repeated id counts twice: 5 + 5 =
    // 10.
    ClaimRewards({.rewardIds = {"gems_5", "", "no_such_reward", "gems_5"}});
    // Neither this signal nor the pause below may pay a claim that still waits for its popup.
    Fire<CheckForPendingRewardsCollect>();
    const auto popup = OpenPopup();
    Frame::NotifyPause(true);
    Frame::NotifyPause(false);
    EXPECT_EQ(GemCount(), 0u);
    popup->Exit();
    // Sent after the exit to show that nothing is left to pay: a second payment would give 20
    // gems.
    Fire<CheckForPendingRewardsCollect>();
    EXPECT_EQ(GemCount(), 10u);
    EXPECT_THAT(PendingRewards::All(), IsEmpty());
}

// The two ids fail for different reasons. The unknown one can never be paid and is dropped, while
// lives_3 is known, may fit later and stays owed.
TEST_F(Rewards, AClaimThatFailsStaysOwedUntilItIsPaidAndOneOfNothingKnownIsDropped) {
    ClaimRewards({.rewardIds = {"lives_3", "no_such_reward"}});
    OpenPopup()->Exit();  // the lives are full, so they cannot be given yet
    EXPECT_THAT(PendingRewards::All(), ElementsAre("lives_3"));
    Fire<CheckForPendingRewardsCollect>();
    EXPECT_THAT(PendingRewards::All(), ElementsAre("lives_3"));

    // The life is spent before the restart, so both the 4 lives and the debt have to come back
    // from disk. Paying gives 4 + 3, cut to 5.
    LifeSystem::Me().Reduce();
    Launch();
    Fire<CheckForPendingRewardsCollect>();
    EXPECT_THAT(PendingRewards::All(), IsEmpty());
    EXPECT_EQ(LifeSystem::Me().Balance(), 5u);
}

TEST_F(Rewards, AClaimOfNothingKnownOpensNoPopupAndIsNotOwed) {
    ClaimRewards({.rewardIds = {"no_such_reward", "nor_this"}});
    OpenPopup();
    EXPECT_THAT(CurrentReward::Instance().Ids(), IsEmpty());
    EXPECT_THAT(PendingRewards::All(), IsEmpty());
}

TEST_F(Rewards, AClaimSurvivesACrashBeforeOrDuringItsPopup) {
    ClaimRewards({.rewardId = "gems_1"});
    Launch();
    // Set directly and not through ClaimRewards, so entering the popup is the step that has to
    // record it as owed before the next restart.
    CurrentReward::Instance().rewardId = "gems_10";
    OpenPopup();
    Launch();
    // Pays both debts, 1 + 10 gems. The second signal must find nothing left, or the sum would
    // pass 11.
    Fire<CheckForPendingRewardsCollect>();
    Fire<CheckForPendingRewardsCollect>();
    EXPECT_EQ(GemCount(), 11u);
}

// Like rewards are merged at the place of the first one: coins 100 + 50 show as 150 and burn
// proofs 2 + 3 as 5. Time is shown in hours and minutes, 120m as 2h:00m.
TEST_F(Rewards, ThePopupMergesLikeRewardsAndCollectsOnce) {
    ClaimRewards({.rewardIds = {"coins_100", "burn_proof_2", "infinite_lives_120m", "coins_50",
                                "instant_cook_1", "burn_proof_3"}});
    const auto popup = Spawn<MilestoneRewardsUi>("<PfUIMilestoneRewards/>");
    std::vector<std::string> shown;
    for (const auto& item : popup->GetComponentsInChildren<RewardWidget>()) {
        shown.push_back(item->GetComponentInChildren<Text>()->GetText());
    }
    EXPECT_THAT(shown, ElementsAre("150", "5", "2h:00m", "1"));

    int pops = 0;
    popup->CollectReward([&] { ++pops; });
    popup->CollectReward([&] { ++pops; });
    RunFor(3);
    EXPECT_EQ(pops, 1);
    EXPECT_EQ(popup->Object()->Find("coinsPill")->GetComponentInChildren<Text>()->GetText(), "150");
}

TEST_F(Rewards, TheCounterOfAGrantedRewardStartsBelowTheBalance) {
    Fire(CollectCurrencySignalData{Gems(300)});
    // These 50 gems count as already part of the balance of 300, so the counter opens at 300 - 50
    // = 250 and climbs to 300 on collecting.
    CurrentReward::Instance().dynamicReward = {"", RewardType::PremiumCurrency, "", 50};
    const auto popup = Spawn<MilestoneRewardsUi>("<PfUIDynamicMilestoneRewards/>");
    const auto counter = popup->Object()->Find("gemsPill")->GetComponentInChildren<Text>();
    Step();
    EXPECT_EQ(counter->GetText(), "250");
    popup->CollectReward();
    RunFor(2);
    EXPECT_EQ(counter->GetText(), "300");
}

// Takes at most 200 trophies per report and answers nothing by itself: a report stays open until
// the test calls answer, which is how refused, lost and too old reports are played.
struct Leaderboard : clans::IClanLeaderboard {
    bool IsAcceptingScores() const override { return true; }
    int CanSendMaxTrophies() const override { return 200; }
    void ReportScore(const Json& payload, const std::string& requestId,
                     Action<clans::ScoreAnswer> done) override {
        reports.push_back(FromJson<int>(payload["score"]));
        ids.push_back(requestId);
        claims.push_back(payload["claims"]);
        answer = done;
    }
    void OnTrophiesAccepted(int count) override { total += count; }

    std::vector<int> reports;
    std::vector<std::string> ids;
    std::vector<Json> claims;
    Action<clans::ScoreAnswer> answer;
    int total = 0;
};

// The gains are 500 + 30 + 30, less the 30 noted as already synced, which makes 530. Accepting one
// report of 200 leaves 330. The refused report takes nothing from the counter, and its trophies go
// out again in a later one.
TEST(Trophies, OnlyWhatTheLeaderboardAcceptedLeavesTheCounter) {
    const auto leaderboard = std::make_shared<Leaderboard>();
    DependencyResolver::Register<clans::IClanLeaderboard>(leaderboard);
    clans::TrophyRewardHandler& trophies = clans::TrophyRewardHandler::Me();
    trophies.NoteAlreadySynced(30);
    trophies.CollectTrophies(500);
    trophies.CollectTrophies(30);
    leaderboard->answer(clans::ScoreAnswer::Refused);
    trophies.CollectTrophies(0);
    trophies.CollectTrophies(30);
    leaderboard->answer(clans::ScoreAnswer::Accepted);
    // What waits goes out as soon as the accepted report is answered, not with a later gain.
    EXPECT_THAT(leaderboard->reports, ElementsAre(200, 200, 200));
    EXPECT_EQ(leaderboard->total, 200);
    EXPECT_EQ(persistence::gameDataRecord->unsyncedLeaderboardTrophies, 330);
}

// A report whose answer is lost waits as it stands, under its id, until the services answer it;
// it goes again when the network is back.
TEST(Trophies, AReportWhoseAnswerIsLostWaitsUnderItsIdAndGoesAgainWhenTheNetworkIsBack) {
    const auto leaderboard = std::make_shared<Leaderboard>();
    DependencyResolver::Register<clans::IClanLeaderboard>(leaderboard);
    clans::TrophyRewardHandler& trophies = clans::TrophyRewardHandler::Me();
    // The counter may hold trophies from before, so the checks compare with this value and with
    // the amount really reported, not with a fixed 5.
    const int before = persistence::gameDataRecord->unsyncedLeaderboardTrophies;
    int told = 0;
    const engine::Tracked watcher;  // silences the handler once the test is over
    trophies.onAwaitedChanged.Add(&watcher, [&] { ++told; });
    trophies.CollectTrophies(5);
    ASSERT_EQ(leaderboard->reports.size(), 1u);
    EXPECT_EQ(trophies.AwaitedTrophies(), 0);
    leaderboard->answer(clans::ScoreAnswer::Lost);
    EXPECT_EQ(trophies.AwaitedTrophies(), leaderboard->reports.back());
    EXPECT_EQ(told, 1);

    Fire(core::NetworkStateChanged{.hasInternetConnectivity = true});
    ASSERT_EQ(leaderboard->ids.size(), 2u);
    // The repeat keeps its id and amount, which lets the receiver tell it from a new gain.
    EXPECT_EQ(leaderboard->ids[1], leaderboard->ids[0]);
    EXPECT_EQ(leaderboard->reports[1], leaderboard->reports[0]);
    leaderboard->answer(clans::ScoreAnswer::Accepted);
    EXPECT_EQ(trophies.AwaitedTrophies(), 0);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(persistence::gameDataRecord->unsyncedLeaderboardTrophies,
              before + 5 - leaderboard->reports[0]);
}

// Trophies credited for one thing name it in their report until it is accepted; a report older
// than the services keep answers for is dropped, its trophies with it, and the player is told.
TEST(Trophies, AClaimIsNamedInItsReportAndATooOldReportIsDroppedWithAWord) {
    const auto leaderboard = std::make_shared<Leaderboard>();
    DependencyResolver::Register<clans::IClanLeaderboard>(leaderboard);
    clans::TrophyRewardHandler& trophies = clans::TrophyRewardHandler::Me();
    const int before = persistence::gameDataRecord->unsyncedLeaderboardTrophies;
    {
        // Names what is credited while it is in scope. The block ends it before the later gain of
        // 3, which must carry no claim.
        const economy::CreditedFor claimed("quest 12 100");
        trophies.CollectTrophies(5);
    }
    ASSERT_EQ(leaderboard->reports.size(), 1u);
    EXPECT_EQ(leaderboard->claims.back()["quest 12 100"].AsInt(), 5);
    EXPECT_TRUE(platform::KeptRequest::AgeOf(leaderboard->ids.back()).has_value());
    leaderboard->answer(clans::ScoreAnswer::TooOld);
    EXPECT_EQ(persistence::gameDataRecord->unsyncedLeaderboardTrophies, before);
    EXPECT_EQ(leaderboard->total, 0);
    EXPECT_TRUE(ui::IsMessageOpen());
    // Dropped, it names nothing more.
    trophies.CollectTrophies(3);
    ASSERT_EQ(leaderboard->reports.size(), 2u);
    EXPECT_NE(leaderboard->ids[1], leaderboard->ids[0]);
    EXPECT_TRUE(leaderboard->claims.back().IsNull());
    leaderboard->answer(clans::ScoreAnswer::Accepted);
    EXPECT_EQ(leaderboard->total, 3);
}

// Trophies of a grant leave for the services once the grant is on disk, and never for one that
// failed: neither a group that a member refused nor a grant that ended in an exception.
TEST_F(Rewards, TrophiesOfAGrantLeaveOnlyOnceItIsWritten) {
    const auto leaderboard = std::make_shared<Leaderboard>();
    DependencyResolver::Register<clans::IClanLeaderboard>(leaderboard);
    const auto group = [&] {
        // The lives decide the group: while they are full it is refused, and the 5 trophies listed
        // before them must go with it.
        Fire(DynamicRewardSignal{{"trophies", RewardType::Trophies, "", 5},
                                 {{"lives", RewardType::Life, "", 3}},
                                 succeeded,
                                 failed});
    };
    economy::Run({.name = "test_claim", .Execute = [&] {
                      group();  // the lives are full
                      EXPECT_THAT(leaderboard->reports, IsEmpty());
                  }});
    // The exception has to pass through Run to the caller, and the 5 trophies collected before it
    // must be undone.
    EXPECT_THROW(economy::Run({.name = "test_claim",
                               .Execute =
                                   [] {
                                       clans::TrophyRewardHandler::Me().CollectTrophies(5);
                                       throw std::runtime_error("the grant fails");
                                   }}),
                 std::runtime_error);
    EXPECT_THAT(leaderboard->reports, IsEmpty());
    EXPECT_EQ(persistence::gameDataRecord->unsyncedLeaderboardTrophies, 0);

    LifeSystem::Me().Reduce();
    economy::Run({.name = "test_claim", .Execute = [&] {
                      group();
                      EXPECT_THAT(leaderboard->reports, IsEmpty());  // not yet on disk
                  }});
    // Exactly 5: trophies left over from the two failed grants would have raised the report.
    EXPECT_THAT(leaderboard->reports, ElementsAre(5));
    leaderboard->answer(clans::ScoreAnswer::Accepted);
    EXPECT_EQ(leaderboard->total, 5);
    EXPECT_EQ(persistence::gameDataRecord->unsyncedLeaderboardTrophies, 0);
}

}  // namespace
}  // namespace corvane::test
