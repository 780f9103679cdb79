/*
 * Uses boosters during a level and checks their stock, their effects and how long they last. A
 * booster is first enabled and then activated by a signal of its own, and Use does both. PauseFor
 * goes through the steps of a pause, which must neither spend a booster again nor use up its time.
 * The fixture builds on the customer counter, so effects on patience are measured on real guests,
 * and score is the level data that all of them share.
 */
#include "../customers/Counter.h"
#include "engine/support/Preferences.h"
#include "game/customers/patience/CustomerTimer.h"
#include "game/level/boosters/BoosterManager.h"
#include "game/level/boosters/GameBoosterInfoManager.h"
#include "game/level/boosters/screens/BoosterTexts.h"
#include "game/persistence/level/LevelProgressManager.h"

namespace corvane::test {
namespace {

using namespace level;
using enum BoosterTypes;
using Stock = GameBoosterInfoManager;

class Boosters : public Counter {
protected:
    Boosters() { Template<>("Boosters.in-game").Instantiate(); }

    static void Give(BoosterTypes type, int count) {
        Stock::ReplaceBoosterData({type, count, true});
    }
    static void Use(BoosterTypes type) {
        Fire(EnableBoosterSignal{{type}});
        Fire<ActivateAllBoosterSignal>();
    }
    static void PauseFor(float seconds) {
        // The level timer stops before the boosters pause and restarts after they run again. The
        // second activation is part of resuming and must not cost another booster.
        GameplayTimerManager::Instance()->StopTimer();
        Fire<PauseAllBoosterSignal>();
        RunFor(seconds);
        Fire<ResumeAllBoosterSignal>();
        Fire<ActivateAllBoosterSignal>();
        GameplayTimerManager::Instance()->StartTimer(true);
    }

    Ref<LevelScoreDataSO> score = Resources::Only<LevelScoreDataSO>();
};

TEST_F(Boosters, OneIsSpentWhenItStartsAndNotWhenItIsChosenOrResumed) {
    Open(0);
    Give(BurnProof, 3);
    Fire(EnableBoosterSignal{{BurnProof}});
    // The booster was chosen but never started, so the stock has to stay at 3.
    Fire<DeactivateAllBoosterSignal>();
    EXPECT_EQ(Stock::GetBoosterCount(BurnProof), 3);

    Fire(EnableBoosterSignal{{BurnProof}});
    // Enables the booster a second time before it starts, and the pause activates it again. All of
    // that may cost just one, from 3 to 2.
    Use(BurnProof);
    PauseFor(1);
    EXPECT_TRUE(BoosterManager::Instance()->IsBoosterActivated(BurnProof));
    EXPECT_EQ(Stock::GetBoosterCount(BurnProof), 2);

    Use(InfiniteBurnProof);
    // An unlimited type can't be used directly.
    EXPECT_FALSE(IsBoosterEnabled(InfiniteBurnProof));
}

TEST_F(Boosters, TheStartingStockComesOnceAndAddsToWhatWasWonBefore) {
    Open(0);
    LevelProgressManager::SetLevel(3);
    EXPECT_FALSE(Stock::IsBoosterUnlocked(InstantCook));
    EXPECT_EQ(Stock::GetBoosterCount(InstantCook), 0);
    EXPECT_EQ(BoosterLockText(InstantCook), "3");

    LevelProgressManager::SetLevel(4);
    EXPECT_TRUE(Stock::IsBoosterUnlocked(InstantCook));
    // The first count after unlocking includes the starting stock of 3.
    EXPECT_EQ(Stock::GetBoosterCount(InstantCook), 3);
    Give(InstantCook, 0);
    // An empty stock stays empty: the starting stock isn't handed out again.
    EXPECT_EQ(Stock::GetBoosterCount(InstantCook), 0);

    Fire(CollectBoosterSignal{{BurnProof, 2}});
    // The 2 that were won join the starting 3. The count is read twice because reading it must not
    // add the stock again.
    EXPECT_EQ(Stock::GetBoosterCount(BurnProof), 5);
    EXPECT_EQ(Stock::GetBoosterCount(BurnProof), 5);

    // Marks the starting stock as already given, so the count is exactly the 1000 collected.
    Preferences::SetInt(Stock::GetFTUEPlayerPref(PriceDoubler), 1);
    Fire(CollectBoosterSignal{{PriceDoubler, 1000}});
    EXPECT_EQ(Stock::GetBoosterCount(PriceDoubler), 1000);
    EXPECT_EQ(BoosterCountText(PriceDoubler), "999+");
}

TEST_F(Boosters, TheDoublerPaysFoodTwiceButNotCombosAndEndsWithTheLevel) {
    const auto pay = [](const char* category) {
        Fire(kitchen::CustomerPaymentData{Resources::Load<ScoreCategory>(category), 25});
    };
    Open(0);
    Use(PriceDoubler);
    pay("FoodCoins");
    pay("ComboCoins");
    Fire<DeactivateAllBoosterSignal>();
    pay("FoodCoins");
    // Only the first payment is doubled, adding 25. The combo and the payment after the booster
    // has ended add nothing.
    EXPECT_EQ(Score("DoubledCoins"), 25);
}

TEST_F(Boosters, TheTreatHoldsTheLeastPatientGuestThroughAPause) {
    data.custCount = data.maxDishCount = 2;
    data.waitTime = {60, 60};
    Open(2);
    RunFor(5);
    // Taken before the treat, because the treat refills one guest's patience and would change this
    // order.
    const auto waiting = manager->ServableCustomersByPatience();
    Use(Chocoberry);
    RunFor(4);
    PauseFor(30);
    // With the 4 seconds before the pause the treat has run for 11, and the 30 seconds of pause
    // don't count.
    RunFor(7);
    EXPECT_FLOAT_EQ(waiting[0]->customerTimer->Progress(), 1);
    // The other guest kept losing patience: up to 16 of 60 seconds are gone, which leaves about
    // 0.73.
    EXPECT_LT(waiting[1]->customerTimer->Progress(), 0.8f);
    // After 14 seconds in all the treat is over and the guest's patience falls again.
    RunFor(3);
    EXPECT_FALSE(IsBoosterEnabled(Chocoberry));
    EXPECT_LT(waiting[0]->customerTimer->Progress(), 1);
}

TEST_F(Boosters, TheMusicHoldsEverybodyAndATreatForNobodyJustEnds) {
    data.custCount = data.maxDishCount = 2;
    Open(0);
    // No guest has arrived yet, so the treat has nobody to hold and must still end by itself.
    Use(Chocoberry);
    ASSERT_TRUE(RunUntil([] { return !IsBoosterEnabled(Chocoberry); }, 13));
    ASSERT_EQ(manager->ServableCustomers().size(), 2u);
    Use(BoomBox);
    RunFor(11);
    EXPECT_FLOAT_EQ(Guest()->customerTimer->Progress(), 1);
    RunFor(3);
    // The list runs from least to most patient, so if the last guest is below 1, all of them are.
    EXPECT_LT(manager->ServableCustomersByPatience().back()->customerTimer->Progress(), 1);
}

TEST_F(Boosters, RescuesAddTheirAmountsAndAreGoneAtOnce) {
    Open(0);
    for (const auto& [type, seconds, guests] : {std::tuple{ExtraTimePremium, 30, 0},
                                                {ExtraTimePremiumAd, 15, 0},
                                                {ExtraCustomerPremium, 0, 3},
                                                {ExtraCustomerPremiumAd, 0, 2}}) {
        // Both totals start from zero, so each check sees exactly what one rescue adds, and also
        // that it leaves the other total alone.
        score->totalTime = 0;
        score->totalCustomers = 0;
        Use(type);
        EXPECT_EQ(score->totalTime, seconds) << EnumName(type);
        EXPECT_EQ(score->totalCustomers, guests) << EnumName(type);
        EXPECT_FALSE(IsBoosterEnabled(type));
    }
}

}  // namespace
}  // namespace corvane::test
