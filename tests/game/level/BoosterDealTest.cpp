/*
 * Checks when a booster deal is offered, what a purchase delivers and how its discount is worked
 * out. A deal depends on the booster stock, the gems, past purchases and server time, so each test
 * sets those up and then tries to start one. PassMinutes moves the server clock to reach expiry
 * and the end of the cooldown.
 */
#include "game/core/monetization/Purchases.h"
#include "game/core/time/ServerTime.h"
#include "game/economy/currency/CurrencyManager.h"
#include "game/level/boosters/GameBoosterInfoManager.h"
#include "game/level/offers/PostBoosterLTD.h"
#include "game/persistence/records/GameData.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

using namespace level;
using enum BoosterTypes;
using Stock = GameBoosterInfoManager;

void PassMinutes(double minutes) {
    ServerTime::SetServerTime(ServerTime::Now().AddMinutes(minutes));
}

// Looks at the open deal instead of a result of TryStart, so a deal of another type that is
// already running makes this false.
bool StartsDeal(BoosterTypes type) {
    PostBoosterLTD::TryStart(type);
    const auto deal = PostBoosterLTD::OpenDeal();
    return deal && deal->boosterType == type;
}

TEST(BoosterDeal, IsForThoseWithNoBoosterAndForPayersOnlyWhenShortOfGems) {
    // One booster left in stock is enough to rule the deal out.
    Stock::ReplaceBoosterData({SecondChance, 1, true});
    EXPECT_FALSE(StartsDeal(SecondChance));

    economy::CurrencyManager::Me();
    Fire(economy::CollectCurrencySignalData{economy::Gems(51), "test"});
    // With the same gems, a player who has paid gets no deal and one who never paid does.
    persistence::gameDataRecord->analyticsData.totalPurchaseCompleted = 1;
    EXPECT_FALSE(StartsDeal(ExtraTimePremium));
    persistence::gameDataRecord->analyticsData.totalPurchaseCompleted = 0;
    EXPECT_TRUE(StartsDeal(ExtraTimePremium));
    // The deal for ExtraTimePremium is still open and leaves no room for a second.
    EXPECT_FALSE(StartsDeal(ExtraCustomerPremium));

    PostBoosterLTDData::Get()->killSwitch = true;
    // The switch also hides the deal that was already running, since that one would otherwise
    // still match.
    EXPECT_FALSE(StartsDeal(ExtraTimePremium));
}

TEST(BoosterDeal, IsDeliveredWithNoScreenEvenAfterItRanOutAndThenCoolsDown) {
    Spawn<Stock>();
    ASSERT_TRUE(StartsDeal(SecondChance));
    // The deal is over by now, yet the purchases below must still be delivered.
    PassMinutes(31);
    EXPECT_FALSE(PostBoosterLTD::OpenDeal());

    monetization::IAPCallback purchase;
    purchase.success = true;
    for (const char* product : {"deal_usual_price", "deal_second_chance"}) {
        purchase.skuId = product;
        monetization::IAPCallbackReceiver::Deliver(purchase);
    }
    // The total after both products have been delivered.
    EXPECT_EQ(Stock::GetBoosterCount(SecondChance), 5);

    // The cooldown still holds 359 minutes after the delivery and has ended at 360.
    PassMinutes(359);
    EXPECT_FALSE(StartsDeal(ExtraTimePremium));
    PassMinutes(1);
    EXPECT_TRUE(StartsDeal(ExtraTimePremium));
}

TEST(BoosterDeal, TheDiscountComesFromThePrices) {
    // 2.00 off 3.99 is 50.1 percent, given as 50. A price without a number gives no discount at
    // all.
    EXPECT_EQ(DiscountPercent("$1.99", "$3.99"), 50);
    EXPECT_EQ(DiscountPercent("free", "$3.99"), std::nullopt);
}

}  // namespace
}  // namespace corvane::test
