/*
 * Follows upgrades from purchase through delivery to the saved record, and checks the advice drawn
 * from them. Merging is tried on a bare record, while the other tests run the whole game. There a
 * signal buys an item, simulated time or a shortened timer finishes it, and a further signal
 * reports completion. Purchases, deliveries and recommendations share the manager's live items, so
 * what a test buys first decides what it reads later.
 */
#include "game/core/debug/DebugProgress.h"
#include "game/core/kitchen/GameplaySignals.h"
#include "game/core/level/Levels.h"
#include "game/level/data/LevelDataLoader.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/store/LocalDataStore.h"
#include "game/persistence/sync/DataMappings.h"
#include "game/upgrades/UpgradeSystemManager.h"
#include "game/upgrades/recommendations/PostLevelRecommendationController.h"
#include "game/upgrades/recommendations/RecommendedSystemManager.h"
#include "support/WholeGame.h"

namespace corvane::upgrades {
namespace {

// The number of details limits the upgrades: with three details currentUpgrade can be 2, and with
// two it is cut to 1 by the merge below.
UpgradeItem Item(std::string id, int levels, int unlockLevel = 1) {
    UpgradeItem item;
    item.id = std::move(id);
    item.details.resize(levels);
    item.unlockLevel = unlockLevel;
    return item;
}

TEST(UpgradeRecord, KeepsWhatWasBoughtWhenTheRestaurantsDataChanges) {
    UpgradeSystemData data;
    data.MergeWith({Item("gone", 3), Item("shorter", 3), Item("paid", 3), Item("idle", 3)}, 1);
    // These handles are kept across the merge. The record's own list shifts when "gone" is
    // dropped, but items[1] still refers to "shorter", so the checks also prove that items are
    // updated in place.
    const auto items = data.Items();
    items[1]->currentUpgrade = items[1]->lastUpgrade = 2;
    items[2]->currentState = UpgradeState::InDelivery;
    items[2]->deliveryTime = 500;
    items[3]->currentState = UpgradeState::Buy;

    // Both "paid" and "idle" now unlock at 9. The delivery already under way survives that, while
    // the item that was merely open for purchase is locked again.
    data.MergeWith({Item("shorter", 2), Item("paid", 3, 9), Item("idle", 3, 9), Item("new", 3)}, 1);

    EXPECT_EQ(data.Items().size(), 4u);
    EXPECT_FALSE(data.details->TryGetUpgradeItem("gone"));
    EXPECT_EQ(data.details->TryGetUpgradeItem("shorter")->currentUpgrade, 1);
    EXPECT_EQ(items[1]->lastUpgrade, 1);
    EXPECT_TRUE(items[2]->IsInDelivery());
    EXPECT_EQ(items[2]->deliveryTime, 500);
    EXPECT_EQ(items[3]->currentState, UpgradeState::Locked);
}

/// In the grill, the first step of the plates takes a minute, and that of the griddle no time.
class Upgrades : public test::WholeGame, public Tracked {
protected:
    void SetUp() override {
        WholeGame::SetUp();
        SignalManager::Subscribe<UpgradeCompletedSignalData>(this, [this] { ++completions; });
    }

    static UpgradeSystemManager& Manager() { return UpgradeSystemManager::Me(); }
    static Shared<UpgradeItem> Plates() { return Manager().TryGetUpgradeItem("Plt"); }
    // A timed step leaves the item in delivery, whereas a step that takes no time is finished
    // before this call returns.
    static void Buy(const Shared<UpgradeItem>& item) { UpgradeViaTimerSignal::Get()->Invoke(item); }

    // Counts completions of every item together, including those caused by UpgradeAllItemsToMax.
    int completions = 0;
};

TEST_F(Upgrades, ADeliveryCompletesOnceWhateverHappensToItsTimer) {
    Buy(Plates());
    const auto record = UpgradeRecord(1, 1);
    // Writes the record back over itself as server data while its delivery is running, which must
    // neither lose the timer nor start a second one.
    persistence::ServerToLocalDataMapping::WriteServerDataInLocalCache(
        {{record.Key(), ToJson(*record).Dump()}});
    // Of the 60 seconds 45 are taken off, leaving about 15, so the wait of 20 completes the
    // delivery. The later reduction then finds nothing to shorten, and the last wait runs past the
    // original minute to catch a leftover timer.
    Manager().ReduceDeliveryTime("Plt", 45);
    EXPECT_NEAR(Manager().PendingTimeForFinalOngoingUpgrade()->TotalSeconds(), 15, 1);
    Run({"wait 20"});
    Manager().ReduceDeliveryTime("Plt", 600);
    Run({"wait 60"});

    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Plates()->currentUpgrade, 1);
    EXPECT_FALSE(Manager().PendingTimeForFinalOngoingUpgrade());
}

TEST_F(Upgrades, ADeliveryIsSavedInItsOwnRestaurantWhileThePlayerIsInAnother) {
    Buy(Plates());
    Run({"play W1R2 1", "wait 70"});
    ASSERT_EQ(level::LevelProgressManager::GetCurrentRestaurant(), 2u);

    const auto grill = UpgradeRecord(1, 1);
    EXPECT_EQ(grill->details->TryGetUpgradeItem("Plt")->currentUpgrade, 1);
    // Comparing the stored text with the live record shows that the completed delivery was saved
    // and not just changed in memory.
    EXPECT_EQ(persistence::LocalDataStore::Main().StoredText(grill.Key()), ToJson(*grill).Dump());
}

TEST_F(Upgrades, ARunningLevelKeepsTheLevelsItBeganWith) {
    const auto griddle = Manager().TryGetUpgradeItem("Ptg");
    Buy(griddle);
    EXPECT_EQ(griddle->currentUpgrade, 1);
    EXPECT_EQ(griddle->lastUpgrade, 0);
    EXPECT_TRUE(Manager().DeliveryItemDatas().empty());
    // Until this signal arrives lastUpgrade stays behind currentUpgrade, which is how a purchase
    // is kept out of a level in progress.
    Fire<kitchen::CacheUpgradeValuesSignal>();
    EXPECT_EQ(griddle->lastUpgrade, 1);
}

TEST_F(Upgrades, AReducerShortensOnlyTheDeliveriesThatStartUnderIt) {
    struct Perk : IUpgradeDeliveryTimeReducer {
        std::string Feature() const override { return "Pass"; }
        float ReducePercentage() const override { return 20; }
    };
    Manager().AddDeliveryTimeReducer(MakeShared<Perk>());
    Buy(Plates());
    // The reduction is fixed at purchase: 60 seconds less 20 percent is 48, and removing the
    // reducer afterwards does not lengthen the delivery again.
    Manager().RemoveDeliveryTimeReducer("Pass");
    EXPECT_EQ(Plates()->TimeRemainingForDelivery(), 48);
    EXPECT_EQ(Manager().TotalDeliveryTimerReductionPercentage(), 0);
}

TEST_F(Upgrades, PurchasesStopAtTheLastLevel) {
    Buy(Plates());
    // One timed and three instant purchases ask for four steps, but only two complete. The wait
    // then outlasts the first delivery, which must not add a third completion.
    for (int i = 0; i < 3; ++i) Fire(UpdateInstantUpgradeDataSingal{Plates()});
    Run({"wait 70"});
    EXPECT_EQ(Plates()->currentUpgrade, Plates()->MaxLevel());
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(Manager().GetUpgradeStringForAnalytics(), "w1101.2");
    EXPECT_FALSE(Manager().AreAllUpgradeDone());

    Manager().UpgradeAllItemsToMax();
    // The two earlier completions are included in both numbers, so the call above must have
    // reported just the steps that were still open.
    EXPECT_EQ(completions, UpgradeRecord(1, 1)->GetTotalUpgradesCount());
    EXPECT_FALSE(Manager().IsAnyUpgradeLeft());
    EXPECT_TRUE(Manager().AreAllUpgradeDone());
}

TEST_F(Upgrades, TheDebugResetStoresTheRestaurantsItemsAsTheyFirstCame) {
    // Something has to be bought first, or the total of 0 after the reset would prove nothing.
    Buy(Manager().TryGetUpgradeItem("Ptg"));
    debug::ProgressReset::Find("UpgradeMart")->steps.reset();

    const UpgradeSystemData& stored = *UpgradeRecord(1, 1);
    const auto catalogue = level::Levels().UpgradeItemsData();
    ASSERT_FALSE(catalogue.empty());
    ASSERT_EQ(stored.Items().size(), catalogue.size()) << "the saved record lists every item";
    EXPECT_EQ(stored.Items().front()->id, catalogue.front().id);
    EXPECT_EQ(stored.GetTotalUpgradesCount(), 0);
    EXPECT_EQ(stored.worldId, 1);
    EXPECT_EQ(stored.restaurantId, 1);
}

TEST_F(Upgrades, TheShopRecommendsThisLevelsRowAndThenTheFirstThatIsOpen) {
    // The row for level 3 wins although it stands last. Once the plates are in delivery the choice
    // moves to "Bun" and not to "Frr", so standing first in the table is not enough.
    level::LevelDataLoader::Me().RestaurantData().recommendations = {
        {1, "Frr", 1}, {9, "Bun", 1}, {3, "Plt", 1}};
    const auto& recommended = RecommendedSystemManager::Me().CurrentRecommendation;
    level::LevelProgressManager::SetLevel(3);
    EXPECT_EQ(recommended, Plates());
    Buy(Plates());
    EXPECT_EQ(recommended->id, "Bun");
    EXPECT_FALSE(Plates()->isRecommended);

    // With no table the pick goes, but the marks stay as they are.
    level::LevelDataLoader::Me().RestaurantData().recommendations.clear();
    // A separate handle is needed because recommended refers to the manager's own field, which
    // becomes null in the update.
    const auto bun = recommended;
    RecommendedSystemManager::Me().UpdateData(Manager().Items(), 3);
    EXPECT_EQ(recommended, nullptr);
    EXPECT_TRUE(bun->isRecommended);
}

TEST_F(Upgrades, AdviceIsAnIngredientOnlyWhenACoinGoalWasNearlyReached) {
    auto& data = level::LevelDataLoader::Me().RestaurantData().levelsData.front();
    data.mainGoalType = level::MainGoalType::Coins;
    data.mainGoalAmount = 100;
    // The unknown id is passed over and the next one in the list is used.
    data.recommendedAppliance = {"unknown", "Plt"};
    data.recommendedDishIngredient = {"Pty"};
    auto& advice = PostLevelRecommendationController::Me();
    // The switch lies at half the goal: 49 of 100 still gives the appliance, and 50 gives the
    // ingredient.
    for (const auto& [score, id] : {std::pair{49, "Plt"}, {50, "Pty"}}) {
        advice.SetMainGoalLevelScore(score);
        advice.RecommendItemToUpgrade();
        EXPECT_EQ(advice.RecommendedUpgradeItem->id, id);
    }
}

TEST_F(Upgrades, TheLossScreensInstantUpgradeAnswersOnlyItsOwnPurchase) {
    Run({"clans seen", "play W1R1 10", "until PostGameOffer 200", "tap quitButton",
         "tap quitButton", "until LevelLose", "wait 1"});
    // Instant upgrades bought elsewhere, as in the upgrade shop, end with the same news.
    for (const bool success : {true, false}) {
        // The loss screen is open but has not started a purchase, so neither outcome may put its
        // message there.
        Fire(InstantUpgradeIAPCompleteSignal{.purchaseSuccess = success});
        Run({"wait 1", "expect not text Updated", "expect not text Purchase Failed!"});
    }
    Run({"tap btnInstantUpgrade", "tap btnPay", "tap btnOk", "expect text Updated"});
}

}  // namespace
}  // namespace corvane::upgrades
