/*
 * Takes a battle pass through its events: choosing and ending them, reaching milestones, claiming
 * rewards, the golden ticket with its perks, the story, and the expiry kept by the services.
 * Earned points go into the current event's progress and turn into milestones when
 * AdvanceMilestones runs; a claimed reward moves on to PendingRewards. LaunchHoursLater resets the
 * game and moves the clock, and InitializeEvent then ends what is overdue and begins what is due.
 * Progress is held in battlePassRecord, which the checks read directly once an event is no longer
 * current.
 */
#include <fstream>

#include "engine/reflect/Serialize.h"
#include "game/backend/public/ApiEvent.h"
#include "game/backend/public/BackendSignals.h"
#include "game/backend/tenant/Entities.h"
#include "game/core/signals/CommonSignals.h"
#include "game/core/time/ServerTime.h"
#include "game/economy/currency/CurrencyManager.h"
#include "game/economy/rewards/PendingRewards.h"
#include "game/economy/rewards/RewardController.h"
#include "game/events/battlepass/BattlePass.h"
#include "game/events/battlepass/BattlePassStory.h"
#include "game/events/battlepass/PointCustomers.h"
#include "game/persistence/economy/LifeSystem.h"
#include "game/persistence/economy/Wallet.h"
#include "game/upgrades/UpgradeSystemManager.h"
#include "support/LocalServices.h"
#include "support/PassSeason.h"
#include "support/Scene.h"
#include "support/WholeGame.h"

namespace corvane::test {
namespace {

using namespace battlepass;
using persistence::CurrencyTypes;

/// An event of four milestones of 5 points each, free and golden rewards on every one.
EventListData Event(int id, float hours = 24) {
    EventListData event{.eventId = id, .eventTitle = "season", .duration = hours};
    event.gemsCountToSkipMilestone = 10;
    event.totalCustomerWithBPPoints = 3;
    // The first milestone costs 0 points, so its reward can be claimed at once. The free slot at
    // index 2 is empty and the golden one at index 1 holds a chest, which the claim tests rely on.
    for (int i = 0; i < 4; ++i) {
        event.milestoneData.push_back({i == 0 ? 0 : 5, i});
        event.battlePassFreeTierData.battlePassFreeTierRewards.push_back(
            {i == 2 ? "" : "gems_1", i});
        event.battlePassPaidTierData.battlePassPaidTierRewards.push_back(
            {i == 1 ? "Chest&box_bronze" : "gems_2", i});
    }
    event.battlePassPaidTierData.livesRewardCount = 8;
    event.battlePassPaidTierData.subscriberMultiplier = 2;
    event.battlePassPaidTierData.upgradeTimeReductionPercent = 20;
    return event;
}

struct BattlePass : testing::Test {
    void SetUp() override {
        // The ids are out of order, as the controller must choose by id and not by position: 5
        // begins first.
        OpenPass("pass", {Event(3), Event(5), Event(4)});
        economy::CurrencyManager::Me();
        economy::RewardController::Me();
        economy::LifeSystem::Me();
        Controller().InitializeEvent(true);
    }

    static BPController& Controller() { return BPController::Me(); }
    static BattlePassProgressData& Progress() { return BattlePassProgressData::Me(); }
    // Meant for use while an event runs: between events there is no current one to dereference.
    static EventBasicProgressData& Current() { return *Progress().CurrentEventData(); }
    static unsigned Gems() { return economy::CurrencyManager::Get(CurrencyTypes::PremiumCurrency); }

    /// A new launch after so many hours.
    static void LaunchHoursLater(double hours) {
        // The reset goes before the skip, so the time passes with no instance of the old launch
        // there to see it.
        core::DependencyResolver::Reset();
        Clock::Skip(hours * 3600);
        economy::CurrencyManager::Me();
        economy::RewardController::Me();
        economy::LifeSystem::Me();
        Controller().InitializeEvent(true);
    }

    static std::vector<int> EventIds() {
        std::vector<int> ids;
        for (const auto& [id, entry] : battlePassRecord->eventProgressData) ids.push_back(id);
        return ids;
    }
};

// Event 5 ends at hour 24 and its rest at hour 48. Hours 25 and 47 fall into the rest, and hour 50
// begins event 4. That one and its rest are over by hour 100, when event 3 would be next but is
// switched off.
TEST_F(BattlePass, EventsRunHighestIdFirstEachOnceWithTheRestBetween) {
    EXPECT_EQ(Progress().CurrentEventId(), 5);
    LaunchHoursLater(25);
    EXPECT_EQ(Progress().CurrentEventId(), -1) << "ended, and resting";
    EXPECT_EQ(battlePassRecord->eventProgressData.at(5).status, EventStatus::Failed);
    LaunchHoursLater(22);
    EXPECT_EQ(Progress().CurrentEventId(), -1) << "the rest lasts 24 hours from the end";
    LaunchHoursLater(3);
    EXPECT_EQ(Progress().CurrentEventId(), 4);
    BasicBattlePassConfigData::Me()->eventListData.at(0).killSwitch = true;
    LaunchHoursLater(50);
    EXPECT_EQ(EventIds(), (std::vector<int>{5, 4})) << "a switched-off event never starts";
    BasicBattlePassConfigData::Me()->eventListData.push_back(Event(0));
    LaunchHoursLater(50);
    EXPECT_EQ(Progress().CurrentEventId(), -1) << "nor does an id of 0";
}

TEST_F(BattlePass, AnEventAtItsLastMilestoneEndsCompleted) {
    Current().currentMilestone = 3;
    LaunchHoursLater(25);
    EXPECT_EQ(battlePassRecord->eventProgressData.at(5).status, EventStatus::Completed);
}

TEST_F(BattlePass, AnOverdueEventThatTheConfigurationDroppedEndsAndLetsTheNextBegin) {
    BasicBattlePassConfigData::Me()->eventListData = {Event(3)};
    // 50 hours cover the 24 of the event and the 24 of rest, so one launch both ends event 5 and
    // begins event 3.
    LaunchHoursLater(50);
    EXPECT_EQ(battlePassRecord->eventProgressData.at(5).status, EventStatus::Failed);
    EXPECT_EQ(Progress().CurrentEventId(), 3);
}

// 12 points pay for two milestones of 5 and leave 2. A further 100 would pay for twenty, but index
// 3 is the last.
TEST_F(BattlePass, PointsPassSeveralMilestonesAtOnceAndCarryTheRest) {
    Progress().UpdateBPCurrencyEarned(12);
    EXPECT_EQ(Controller().AdvanceMilestones(), 2);
    EXPECT_EQ(Current().currentMilestone, 2);
    EXPECT_EQ(Current().battlePassCurrencyEarned, 2);
    EXPECT_EQ(Controller().PreviousBPCurrencyCount(), 2);
    Progress().UpdateBPCurrencyEarned(100);
    Controller().AdvanceMilestones();
    EXPECT_EQ(Current().currentMilestone, 3) << "the ladder ends at its last milestone";
}

// Each refusal has its own cause: milestone 1 is not reached, slot 0 is already claimed, and
// golden slot 0 lacks the ticket.
TEST_F(BattlePass, AReachedRewardIsClaimedOnceAndTheGoldenOneNeedsTheTicket) {
    EXPECT_FALSE(Controller().CollectReward(false, 1)) << "not reached";
    ASSERT_TRUE(Controller().CollectReward(false, 0));
    EXPECT_EQ(economy::PendingRewards::All(), std::vector<std::string>{"gems_1"})
        << "claimed and owed in one step";
    EXPECT_FALSE(Controller().CollectReward(false, 0)) << "once";
    EXPECT_FALSE(Controller().CollectReward(true, 0));
    Current().isGoldenTicketPurchased = true;
    Progress().UpdateBPCurrencyEarned(5);
    Controller().AdvanceMilestones();
    // Slot 1 holds "Chest&box_bronze"; what becomes owed is the part after the ampersand.
    ASSERT_TRUE(Controller().CollectReward(true, 1));
    EXPECT_EQ(economy::PendingRewards::All().back(), "box_bronze") << "a chest gives what it holds";
    EXPECT_EQ(Current().paidTierClaimedRewards, std::vector<int>{1});
}

TEST_F(BattlePass, ASkipBuysExactlyThePointsThatTheNextMilestoneLacks) {
    Progress().UpdateBPCurrencyEarned(3);
    const unsigned gems = Gems();
    // Tops up to 10, the price of a skip. The check keeps the unsigned 10 - gems from wrapping.
    if (gems < 10) Fire(economy::CollectCurrencySignalData{economy::Gems(10 - gems)});
    const unsigned before = Gems();
    ASSERT_TRUE(Controller().SkipMilestone());
    EXPECT_EQ(Gems(), before - 10);
    // 3 points were there and the skip added the missing 2. The 5 then pay for the milestone and
    // leave 0, which the refused skip below must not change.
    EXPECT_EQ(Current().battlePassCurrencyEarned, 5);
    EXPECT_EQ(Controller().AdvanceMilestones(), 1);
    economy::Spend({.currencies = {economy::Gems(Gems())}, .openStoreOnFailure = false});
    EXPECT_FALSE(Controller().SkipMilestone()) << "no gems, no skip";
    EXPECT_EQ(Current().battlePassCurrencyEarned, 0);
}

// 10 points reach slots 0 to 2. The golden tier owes all three; the free tier owes slot 1 alone,
// since slot 0 was claimed and slot 2 is empty.
TEST_F(BattlePass, AnEndedEventPaysWhatWasReachedAndNotTakenOnceGoldenFirst) {
    Current().isGoldenTicketPurchased = true;
    Progress().UpdateBPCurrencyEarned(10);
    Controller().AdvanceMilestones();
    ASSERT_TRUE(Controller().CollectReward(false, 0));
    LaunchHoursLater(25);
    ASSERT_TRUE(Controller().CheckForPendingRewards());
    EXPECT_EQ(Controller().UnclaimedRewardIds(),
              (std::vector<std::string>{"gems_2", "box_bronze", "gems_2", "gems_1"}));
    ASSERT_TRUE(Controller().ClaimUnclaimedRewards());
    EXPECT_FALSE(Controller().CheckForPendingRewards());
    EXPECT_FALSE(Controller().ClaimUnclaimedRewards()) << "paid once";
    EXPECT_EQ(battlePassRecord->eventProgressData.at(5).freeTierClaimedRewards,
              (std::vector<int>{0, 1, 2}))
        << "the empty slot is recorded too";
}

TEST_F(BattlePass, PointsThatNoScreenShowedStillReachTheirMilestonesAtTheSeasonsEnd) {
    // Earned in a won level, and the game closed before the pass opened to show them.
    Progress().UpdateBPCurrencyEarned(12);
    LaunchHoursLater(25);
    const EventBasicProgressData& ended = battlePassRecord->eventProgressData.at(5);
    EXPECT_EQ(ended.currentMilestone, 2);
    EXPECT_EQ(ended.battlePassCurrencyEarned, 2);
    EXPECT_EQ(Controller().UnclaimedRewardIds(), (std::vector<std::string>{"gems_1", "gems_1"}));
}

TEST_F(BattlePass, TicketPerksComeOnceAndGoWithTheEventEvenWhileTheGameWasClosed) {
    auto& lives = economy::LifeSystem::Me();
    const unsigned baseMax = lives.Max();
    ASSERT_TRUE(Progress().OnGoldenTicketPurchase());
    Controller().GiveBPPerks(false);
    EXPECT_EQ(lives.Max(), 8u);
    EXPECT_EQ(lives.Balance(), 8u) << "a purchase fills the lives";
    // Each of these signals starts the pass again. Perks added anew each time would give a
    // reduction of 60.
    Fire<backend::APIFailSignal>();
    Fire<backend::APIFailSignal>();
    EXPECT_EQ(upgrades::UpgradeSystemManager::Me().TotalDeliveryTimerReductionPercentage(), 20)
        << "one reducer, however often the pass starts again";
    LaunchHoursLater(25);
    // Fetched again, as the reference above belongs to the launch before.
    EXPECT_EQ(economy::LifeSystem::Me().Max(), baseMax);
    EXPECT_EQ(upgrades::UpgradeSystemManager::Me().TotalDeliveryTimerReductionPercentage(), 0);
}

TEST_F(BattlePass, ATicketPaidForWithNoEventRunningOpensTheNextEvent) {
    LaunchHoursLater(25);
    ASSERT_EQ(Progress().CurrentEventId(), -1);
    // The answer is false as there is no event to open, but the ticket is held and goes to event 4
    // at its start.
    EXPECT_FALSE(Progress().OnGoldenTicketPurchase());
    LaunchHoursLater(25);
    ASSERT_EQ(Progress().CurrentEventId(), 4);
    EXPECT_TRUE(Current().isGoldenTicketPurchased);
    EXPECT_FALSE(battlePassRecord->heldGoldenTicket);
    EXPECT_GT(battlePassRecord->expiryTime, 0);
}

// The ids 5, 9, 2 neither rise nor fall, so they come out like this just by following when each
// began. The last event is therefore 2 and not the highest id.
TEST_F(BattlePass, TheRecordKeepsItsEventsInTheOrderTheyBegan) {
    battlePassRecord->eventProgressData[9] = {.id = 9, .status = EventStatus::Failed};
    battlePassRecord->eventProgressData[2] = {.id = 2, .status = EventStatus::Failed};
    battlePassRecord.Save();
    const auto text = engine::ToJson(*battlePassRecord).Dump();
    EXPECT_LT(text.find("\"5\""), text.find("\"9\""));
    EXPECT_LT(text.find("\"9\""), text.find("\"2\""));
    EXPECT_EQ(Progress().GetLastEventData()->id, 2);
}

// 20 wanted of 6 customers leaves arrivals 1 to 4, so 4 are picked; with 2 customers no arrival is
// left. The picked numbers are counted exactly, the points carried just as an upper bound.
TEST(BattlePassPoints, OnlyArrivalsBetweenTheFirstAndTheLastTwoCarryAPoint) {
    for (const auto& [wanted, customers, carrying] :
         {std::tuple{3, 10, 3}, {0, 10, 0}, {20, 6, 4}, {2, 2, 0}}) {
        PointPicker picker(wanted, customers, 7);
        int carried = 0;
        for (int arrival = 1; arrival <= customers; ++arrival) {
            if (!picker.Arrive()) continue;
            ++carried;
            EXPECT_GE(arrival, 1);
            EXPECT_LE(arrival, customers - 2) << "the last two never carry one";
        }
        EXPECT_LE(carried, carrying) << wanted << " of " << customers;
        EXPECT_EQ(static_cast<int>(picker.Picked().size()),
                  std::min(wanted, std::max(customers - 2, 0)))
            << "stops drawing once every number is taken";
    }
}

TEST_F(BattlePass, TheSeasonsScenesComeAtItsStartAndOnceTheirMilestoneIsReached) {
    // The shipped story: a scene due at the start, and one at the fourth milestone.
    auto& keys = BPAssetKeysData::Me()->bpAssetKeyMap;
    keys.push_back({5, {{BPAssetType::NarrationDataTextAsset, "BattlePassStorySpice"}}});
    auto& story = BPNarrationDataController::Me();
    const auto due = [&story] {
        const auto scene = story.GetCurrentNarrativeData();
        return scene ? scene->narrativeId : 0;
    };

    EXPECT_EQ(due(), 1) << "the season's start";
    story.OnNarrationClosed();
    EXPECT_EQ(due(), 0) << "played once";
    Current().currentMilestone = 2;
    EXPECT_EQ(due(), 0) << "its milestone is not reached";
    Current().currentMilestone = 3;
    EXPECT_EQ(due(), 2);
    story.OnNarrationClosed();
    EXPECT_EQ(due(), 0);
    // Back at the first scene, so it would be due if the event were still running.
    Current().narrationIndex = 0;
    Current().status = EventStatus::Completed;
    EXPECT_EQ(due(), 0) << "none once the season is over";
    // The entry went into shared configuration, so it is taken out again for the tests that
    // follow.
    keys.pop_back();
}

TEST(BattlePassSheet, TurnsRowsIntoObjectsOfTextAndRefusesShortRows) {
    const std::string path = testing::TempDir() + "/sheet.csv";
    // The temporary stream closes at the end of the statement, so the file is complete when it is
    // read.
    std::ofstream(path) << "Event_ID,Duration\n3,72\n4,\n";
    // An empty cell after a comma becomes an empty text, while a row with fewer cells than the
    // header, such as "3", throws.
    EXPECT_EQ(
        Json::Parse(BasicBattlePassConfigData::ConvertCsvFileToJsonObject(path)).Dump(),
        Json::Parse(R"([{"Event_ID":"3","Duration":"72"},{"Event_ID":"4","Duration":""}])").Dump());
    std::ofstream(path) << "Event_ID,Duration\n";
    EXPECT_EQ(BasicBattlePassConfigData::ConvertCsvFileToJsonObject(path), "[]");
    std::ofstream(path) << "Event_ID,Duration\n3\n";
    EXPECT_THROW(BasicBattlePassConfigData::ConvertCsvFileToJsonObject(path), std::exception);
}

using BattlePassServers = WholeGame;

TEST_F(BattlePassServers, TheTicketsExpiryReachesThePlayersInformationOnceItCanBeSent) {
    if (platform::Cloud::PlayerId().empty()) LogInAs("device");
    // Asks the services, not the local record. The answer comes later, so the steps must pass
    // before held is read; no answer leaves it empty.
    const auto serverHolds = [] {
        std::string held;
        backend::ApiEventInvoker::Invoke(
            Resources::Load<backend::ApiEvent>("GetPlayerInfoEvent"),
            [&](bool, const backend::ApiAnswer& answer) {
                const auto player = backend::DataOf<backend::tenant::PlayerData>(answer);
                if (player && player->CustomInfo.contains("bpTicketExpiry")) {
                    held = player->CustomInfo.at("bpTicketExpiry");
                }
            });
        Step(3);
        return held;
    };
    Run({"network off"});
    battlePassRecord->expiryTime = 1767225600;
    battlePassRecord.Save();
    // Tried while offline. Getting the network back does not send the expiry by itself; it takes
    // the next ReadyToStartGame.
    Fire<ReadyToStartGame>();
    Run({"wait 1", "network on", "wait 1"});
    EXPECT_EQ(battlePassRecord->azureExpiryTime, 0) << "nothing was sent offline";

    Fire<ReadyToStartGame>();
    Run({"wait 2"});
    EXPECT_EQ(battlePassRecord->azureExpiryTime, 1767225600);
    EXPECT_EQ(serverHolds(), "1767225600");
}

}  // namespace
}  // namespace corvane::test
