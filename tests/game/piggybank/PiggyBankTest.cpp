/*
 * Takes the piggy bank through its cycle: gems go in until it is full, a countdown starts, and the
 * bank is then either bought or expires into a cooldown. The fixture writes the configuration that
 * the expected numbers rest on and wakes the currency and reward managers before loading is
 * announced. Clock::Skip passes the hours, and RunFor gives the controller frames in which to
 * notice them. Results are read from the controller and from the shared piggyBankRecord.
 */
#include "game/core/monetization/Purchases.h"
#include "game/core/time/ServerTime.h"
#include "game/economy/currency/CurrencyManager.h"
#include "game/economy/rewards/RewardController.h"
#include "game/persistence/remote/DataController.h"
#include "game/piggybank/PiggyBank.h"
#include "support/LocalServices.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

using namespace piggybank;
using persistence::CurrencyTypes;

struct PiggyBank : testing::Test {
    void SetUp() override {
        UseLocalServices();
        LogInAs("piggy");
        auto& data = PiggyBankConfigData::Me()->PiggyBankData;
        data.killSwitch = true;
        data.unlockLevel = 0;
        data.currencyMultiplier = 1;
        data.coinConversionValue = 10;
        // Of each pair the tests meet the second value: 50 gems are already above the minimum of
        // 40, the bank is full at 100, and the discount covers the last 12 hours.
        data.minimumAmount = {60, 40};
        data.maximumAmount = {150, 100};
        data.discountDuration = {6, 12};
        data.resetTimerSwitch = true;
        data.resetTimerDuration = 48;
        data.cooldownDuration = 24;
        economy::CurrencyManager::Me();
        economy::RewardController::Me();
        Fire<monetization::PlayerIAPDataLoaded>();
    }

    static PiggyBankController& Bank() { return PiggyBankController::Me(); }
    static unsigned Gems() { return economy::CurrencyManager::Get(CurrencyTypes::PremiumCurrency); }
    static void Fill(std::uint32_t gems) { Bank().UpdateCurrencyAndGetState(gems); }
};

TEST_F(PiggyBank, LevelCoinsTurnIntoGemsRoundedHalfToEven) {
    // With ten coins to a gem, 75 makes 7.5 and goes up to 8, while 65 makes 6.5 and goes down to
    // 6. A negative count gives nothing.
    for (const auto& [coins, gems] : {std::pair{75, 8u}, {65, 6u}, {24, 2u}, {0, 0u}, {-30, 0u}}) {
        EXPECT_EQ(Bank().GemsForCoins(coins), gems) << coins;
    }
}

TEST_F(PiggyBank, FillsUpToItsCapacityAndSaysHowFull) {
    EXPECT_EQ(Bank().UpdateCurrencyAndGetState(30), PiggyBankAmountState::BelowMinimumLimit);
    EXPECT_EQ(Bank().UpdateCurrencyAndGetState(20), PiggyBankAmountState::AboveMinimumLimit);
    EXPECT_FALSE(Bank().HoursLeft()) << "no countdown before it is full";
    // The bank holds 50, so 80 more would make 130. The fill that reaches capacity reports
    // PlayAndFull, later ones just Full.
    EXPECT_EQ(Bank().UpdateCurrencyAndGetState(80), PiggyBankAmountState::PlayAndFull);
    EXPECT_EQ(piggyBankRecord->currencyCollected, 100u) << "gems beyond the capacity are lost";
    ASSERT_TRUE(Bank().HoursLeft());
    const std::string end = piggyBankRecord->resetTimer;
    EXPECT_EQ(Bank().UpdateCurrencyAndGetState(10), PiggyBankAmountState::Full);
    EXPECT_EQ(piggyBankRecord->resetTimer, end) << "a full bank keeps its countdown";
}

TEST_F(PiggyBank, IsOfferedAtTheDiscountOnlyInTheLastHoursOfItsCountdown) {
    Fill(100);
    const auto& bank = Bank().PBDataAccessor;
    EXPECT_FALSE(bank.ShouldShowDiscountedPrice());
    EXPECT_EQ(bank.PurchaseSKUId(), bank.SkuId());
    // Leaves 11 of the 48 hours, inside the 12-hour discount.
    Clock::Skip(37 * 3600.0);
    EXPECT_TRUE(bank.ShouldShowDiscountedPrice());
    EXPECT_EQ(bank.PurchaseSKUId(), bank.DiscountSkuId());
}

TEST_F(PiggyBank, ExpiresRestsAndReturnsUnlessItIsBeingBought) {
    Fill(100);
    Clock::Skip(48 * 3600.0 + 60);
    // Must come before the next frame, or the overdue countdown would empty the bank. EndPurchase
    // then settles the expiry itself, with no frame in between.
    Bank().BeginPurchase();
    RunFor(2);
    EXPECT_EQ(piggyBankRecord->currencyCollected, 100u) << "the end waits for the store";
    Bank().EndPurchase();
    EXPECT_EQ(piggyBankRecord->currencyCollected, 0u) << "and comes once it has answered";
    EXPECT_TRUE(Bank().PBDataAccessor.IsUnderCooldown());
    Fill(30);
    Clock::Skip(24 * 3600.0);
    RunFor(2);
    EXPECT_FALSE(Bank().PBDataAccessor.IsUnderCooldown());
}

TEST_F(PiggyBank, BreakingPaysTheGemsOfTheTapAndEmptiesOnlyOnceCredited) {
    Fill(100);
    const unsigned before = Gems();
    // The bank emptied between the tap and the answer: the purchase still pays what it bought.
    piggyBankRecord->currencyCollected = 0;
    Bank().GrantPurchase(100);
    EXPECT_EQ(Gems(), before + 100);
    EXPECT_EQ(piggyBankRecord->currencyCollected, 0u);
    EXPECT_TRUE(piggyBankRecord->cooldownEndTimer.empty()) << "no rest after a purchase";

    Fill(70);
    core::DependencyResolver::Reset();  // nothing left to credit gems
    Bank().GrantPurchase(70);
    EXPECT_EQ(piggyBankRecord->currencyCollected, 70u) << "a failed credit keeps the gems";
}

}  // namespace
}  // namespace corvane::test
