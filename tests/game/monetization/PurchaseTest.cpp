/*
 * Follows purchases from the tap to the goods, with the store's ledger, the saved record and the
 * payment sheet as the places where one can get stuck. A purchase stays pending with the store
 * until its goods are granted, and only then is it confirmed or consumed. Transaction ids in the
 * record keep a repeated delivery from paying twice. Initialize delivers whatever the ledger still
 * holds, so a test that prepares the ledger does so before calling it. The last tests cover prices
 * in gems and exchange rates.
 */
#include "Sheets.h"
#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "game/economy/currency/CurrencyManager.h"
#include "game/monetization/iap/AlternativeStores.h"
#include "game/monetization/iap/IAPData.h"
#include "game/monetization/iap/IAPHandler.h"
#include "game/persistence/economy/CurrencySignals.h"
#include "game/persistence/economy/LifeSystem.h"
#include "game/persistence/level/BoosterSignals.h"
#include "platform/billing/ExchangeRates.h"
#include "platform/http/Network.h"
#include "support/LocalServices.h"

namespace corvane::monetization {
namespace {

using namespace test;
using testing::ElementsAre;

class Purchases : public testing::Test, public Tracked {
protected:
    Purchases() {
        // Called for its effect: the currency manager exists before the first grant is made.
        economy::CurrencyManager::Me();
        IAPCallbackSignal::Get()->Register({this, [this](const IAPCallback& result) {
                                                // A success is noted as "ok" and a failure by its
                                                // reason, so one list shows both the number and the
                                                // order of the answers.
                                                results.push_back(result.success ? "ok"
                                                                                 : result.reason);
                                            }});
    }

    static int Gems() {
        return economy::CurrencyManager::Get(persistence::CurrencyTypes::PremiumCurrency);
    }

    static std::string Ledger() { return Paths::Data() + "/billing/pending.json"; }
    // Writes the ledger as a session would leave it that ended between payment and grant.
    static void LeaveUnconfirmed(const std::vector<platform::Purchase>& purchases) {
        WriteGuardedFile(Ledger(), ToJson(purchases).Dump());
    }

    IAPHandler& handler = IAPHandler::Me();
    Sheets sheets;
    std::vector<std::string> results;
};

TEST_F(Purchases, ABundleGrantsAllThatItHoldsAndChangesTheShelves) {
    int boosters = 0;
    SignalManager::Subscribe<level::CollectBoosterSignal>(
        this, [&](const level::CollectBoosterSignal& gain) { boosters += gain.BoosterData.count; });
    handler.Initialize();
    EXPECT_EQ(IAPData::Get().Packs(StoreFace::Mini).front().itemId, "bundle_starter");

    Buy("bundle_starter");
    sheets.Tap("btnPay");
    EXPECT_EQ(Gems(), 60);
    EXPECT_EQ(boosters, 4);
    EXPECT_TRUE(economy::LifeSystem::Me().IsInfiniteActive());
    // Nothing pending means that the purchase was confirmed to the store after its goods were
    // given.
    EXPECT_TRUE(handler.store.PendingPurchases().empty());
    // The starter bundle has left the shelf once bought, and the next pack has moved to the front.
    EXPECT_EQ(IAPData::Get().Packs(StoreFace::Mini).front().itemId, "bundle_picnic");
}

TEST_F(Purchases, TwoOfABundleDoubleItsGoodsButNotItsUnlimitedLives) {
    handler.Initialize();
    const IAPDetails& pack = *IAPData::Get().GetIAPDetailsForId("bundle_starter");
    // With a duration of zero, once and twice would look the same and the check below would prove
    // nothing.
    ASSERT_GT(pack.UnlimitedLivesDuration(), 0);
    // Delivered straight to the receivers, without store or sheet, since a quantity of two cannot
    // be chosen there.
    IAPCallbackReceiver::Deliver(
        {.skuId = "bundle_starter", .success = true, .quantityPurchased = 2});
    EXPECT_EQ(Gems(), 2 * static_cast<int>(pack.currency.count));
    EXPECT_EQ(economy::LifeSystem::Me().InfiniteTimeLeft().TotalMinutes(),
              pack.UnlimitedLivesDuration());
}

// Each case is one way to fail. The call itself must return without an answer; exactly one
// follows, after a tap on the sheet or on a later frame.
TEST_F(Purchases, EveryFailureIsAnsweredOnceOnALaterFrameAndGivesNothing) {
    struct Case {
        const char* skuId;
        bool isOnline;
        const char* sheetButton;  ///< empty: no sheet opens
        const char* payOnline;    ///< the network at the tap on the sheet
        const char* reason;
    };
    const Case cases[] = {
        {"gems_25", true, "", "", "NOT Initialized"},
        {"no_such_pack", true, "", "", "Product NOT Found OR NOT Available"},
        {"", true, "", "", "Product NOT Found OR NOT Available"},
        {"gems_25", false, "", "", "No Internet"},
        {"gems_25", true, "btnCancelPayment", "on", "UserCancelled"},
        {"gems_25", true, "btnDecline", "on", "PaymentDeclined"},
        {"gems_25", true, "btnPay", "off", "PurchasingUnavailable"},
    };
    for (const Case& one : cases) {
        // The handler is shared by all cases, so the uninitialized one has to be the first in the
        // table.
        if (std::string_view(one.reason) != "NOT Initialized") handler.Initialize();
        results.clear();
        platform::Network::SetOnline(one.isOnline);
        Buy(one.skuId);
        EXPECT_THAT(results, testing::IsEmpty()) << one.reason << ": answered inside the call";
        EXPECT_EQ(sheets.open.has_value(), *one.sheetButton != 0) << one.reason;
        if (sheets.open) {
            // The network may drop while the sheet is open: the last case starts online and pays
            // offline, which gives PurchasingUnavailable instead of No Internet.
            platform::Network::SetOnline(std::string_view(one.payOnline) == "on");
            sheets.Tap(one.sheetButton);
        }
        RunFor(1);
        EXPECT_THAT(results, ElementsAre(one.reason));
        platform::Network::SetOnline(true);
    }
    EXPECT_EQ(Gems(), 0);
    EXPECT_FALSE(IsPremiumUser());
}

TEST_F(Purchases, ASecondTapWaitsForTheFirstPurchaseWhichPaysOnce) {
    handler.Initialize();
    Buy("gems_25");
    Buy("gems_25");
    Buy("gems_140");
    RunFor(1);
    // Three taps leave one sheet and one refusal. The other extra tap is not answered separately,
    // and paying brings 25 gems once.
    EXPECT_THAT(results, ElementsAre("ExistingPurchasePending"));
    sheets.Tap("btnPay");
    EXPECT_THAT(results, ElementsAre("ExistingPurchasePending", "ok"));
    EXPECT_EQ(Gems(), 25);
    // Answered, it may be bought again.
    Buy("gems_25");
    sheets.Tap("btnPay");
    EXPECT_EQ(Gems(), 50);
}

TEST_F(Purchases, ARedeliveryIsGrantedOnceAndAnUnknownProductIsKept) {
    // Grants this transaction beforehand, so its entry in the ledger below is a redelivery and
    // must add nothing.
    handler.Fulfil("granted", {.skuId = "gems_140", .quantityPurchased = 1});
    // The quantity sits two levels deep: Payload holds JSON as text, whose json field is again
    // JSON as text, with the number written as a string.
    const Json order = Json::Object({{"json", R"({"quantity": "3"})"}});
    const std::string receipt = Json::Object({{"Payload", order.Dump()}}).Dump();
    LeaveUnconfirmed({{"granted", "gems_140", "", ""},
                      {"new", "gems_25", "", receipt},
                      {"unreadable", "gems_25", "", "{"},
                      {"later", "pack_of_a_later_version", "", ""}});
    handler.Initialize();
    RunFor(1);
    // 140 from the grant made beforehand, 3 * 25 from the receipt with a quantity, and 25 from the
    // unreadable receipt, which counts as one piece.
    EXPECT_EQ(Gems(), 140 + 3 * 25 + 25);
    ASSERT_EQ(handler.store.PendingPurchases().size(), 1u);
    // A product that the catalogue does not know stays pending, so it can still be granted once it
    // is known.
    EXPECT_EQ(handler.store.PendingPurchases()[0].transactionId, "later");
}

TEST_F(Purchases, OnePaidHereIsGrantedOnceOnWhicheverSaveIsKeptAndTheConflictNamesIt) {
    handler.Fulfil("paid here", {.skuId = "gems_25", .quantityPurchased = 1});
    ASSERT_EQ(Gems(), 25);
    const IAPPurchasedData withIt = *purchasedDataRecord;
    // The other device's save, kept at a conflict: its own purchase, and none of this one.
    const IAPPurchasedData elsewhere{.purchaseCount = {{"gems_140", 1}},
                                     .grantedTransactions = {"paid there"}};
    const std::string elsewhereText = ToJson(elsewhere).Dump();
    const std::string withItText = ToJson(withIt).Dump();
    // Lists the purchases paid on this device that the given save lacks. The other save lacks one,
    // no save at all counts as lacking it too, and the save made here lacks none.
    EXPECT_EQ(PurchasesMissingFrom(&elsewhereText).size(), 1u);
    EXPECT_EQ(PurchasesMissingFrom(nullptr).size(), 1u);
    EXPECT_TRUE(PurchasesMissingFrom(&withItText).empty());

    // Takes over the other device's save. Spending the 25 gems brings the balance in line with it,
    // as that save never had them.
    purchasedDataRecord.Set(elsewhere);
    ASSERT_TRUE(
        economy::CurrencyManager::Spend({.currencies = {economy::Gems(25)}, .source = "test"}));
    ASSERT_EQ(Gems(), 0);
    for (int launch = 0; launch < 2; ++launch) {
        // The first round grants the purchase again and notes it in the record; the second finds
        // it there and adds nothing. That it is found at all shows that purchases paid here are
        // remembered outside the replaced record.
        handler.GrantWhatTheSaveLacks();
        EXPECT_EQ(Gems(), 25) << launch;
        EXPECT_EQ(purchasedDataRecord->purchaseCount.at("gems_25"), 1) << launch;
        EXPECT_EQ(purchasedDataRecord->purchaseCount.at("gems_140"), 1) << launch;
    }
    // Still one: the purchase the other device made is not taken for one paid here.
    EXPECT_TRUE(PurchasesMissingFrom(nullptr).size() == 1u);
    // Kept here instead, the save holds it already: nothing more.
    purchasedDataRecord.Set(withIt);
    handler.GrantWhatTheSaveLacks();
    EXPECT_EQ(Gems(), 25);
}

TEST_F(Purchases, APaidPurchaseInADamagedLedgerIsStillDelivered) {
    LeaveUnconfirmed({{"paid", "gems_25", "", ""}});
    // A plain write cuts the ledger off in the middle of a record. The purchase must then come
    // from what the guarded write kept beside it.
    WriteFile(Ledger(), "[{\"transactionId\":\"pa");
    handler.Initialize();
    RunFor(1);
    EXPECT_EQ(Gems(), 25);
    EXPECT_TRUE(handler.store.PendingPurchases().empty());
    // The damaged ledger is set aside under a numbered name, not deleted.
    EXPECT_TRUE(IsPlainFile(Paths::Data() + "/billing/damaged/pending.json.1"));
}

TEST_F(Purchases, AGrantThatFailsLeavesThePurchaseWithTheStore) {
    // A receiver for a product of its own that throws while granting. The exception is caught on
    // the way, and because the grant did not finish, the purchase is not confirmed and can be
    // delivered again.
    const IAPCallbackReceiver broken([] { return std::vector<std::string>{"broken"}; },
                                     [](const IAPCallback&) { throw std::runtime_error("no"); });
    ExpectCaughtExceptions();
    LeaveUnconfirmed({{"1", "broken", "", ""}});
    handler.Initialize();
    RunFor(1);
    EXPECT_EQ(handler.store.PendingPurchases().size(), 1u);
}

TEST_F(Purchases, OtherStoresGrantBeforeTheyConsume) {
    // Answers inside each call. It owns one known item and one the catalogue lacks, and cancels
    // every payment.
    struct Plugin : platform::ISamsungPlugin {
        void GetProductsDetails(Answer answer) override { answer("", {item}); }
        void GetOwnedList(Answer answer) override { answer("", {unknown, item}); }
        void StartPayment(const std::string&, const std::string&, Answer answer) override {
            answer("Cancelled", {});
        }
        void ConsumePurchasedItems(const std::string& purchaseId) override {
            // Noting the gems at the moment of consuming shows the order: "owned 25" means the
            // goods were already there, while consuming first would read 0.
            consumed.push_back(Format("{0} {1}", purchaseId, Gems()));
        }

        Item item{"gems_25", "0.99", "€0.99", "EUR", "owned"};
        Item unknown{"pack_of_a_later_version", "0.99", "€0.99", "EUR", "later"};
        std::vector<std::string> consumed;
    } plugin;
    SamsungPurcaseWrapper first(plugin);
    first.Initialize();
    first.PurchaseItem("gems_140", "");
    // The unknown item is not consumed, so it stays with its store.
    EXPECT_THAT(plugin.consumed, ElementsAre("owned 25"));
    EXPECT_EQ(first.GetLocalizedPrice("gems_25"), "€0.99");

    struct Bridge : platform::IAptoBridge {
        void Call(const std::string& method, const std::vector<std::string>&) override {
            calls.push_back(Format("{0} {1}", method, Gems()));
        }
        std::string GetSkuLocalPriceLabel(const std::string&) override { return {}; }

        std::vector<std::string> calls;
    } bridge;
    AptoidePurchaserWrapper second(bridge);
    // A failed payment carries no reason of its own, so the message name is passed on as the
    // reason.
    bridge.messageReceived(R"({"msg": "ProductsPayResult", "succeed": false})");
    bridge.messageReceived(R"({"msg": "ProductsPayResult", "succeed": true,
                               "purchases": [{"sku": "pack_of_a_later_version", "token": "u"},
                                             {"sku": "gems_25", "token": "t"}]})");
    EXPECT_THAT(bridge.calls, ElementsAre("ProductsStartConsume 50"));
    const std::string unknown = "Product NOT Found OR NOT Available";
    // The first three come from the first store: its unknown item, its owned item and the
    // cancelled payment. The rest come from the second: the failed message, its unknown item and
    // its paid one.
    EXPECT_THAT(results,
                ElementsAre(unknown, "ok", "Cancelled", "ProductsPayResult", unknown, "ok"));
}

TEST(Catalogue, OnlyAReadablePriceForACurrencyCostsGems) {
    // Only the first pack has a price in gems. Each of the others changes one thing about it: a
    // currency sign in the price, another currency id or another purchasing type.
    const std::pair<const char*, std::optional<std::uint32_t>> cases[] = {
        {R"({"purchasingType": 2, "price": "50", "currency": {"iD": 13, "count": 9}})", 50},
        {R"({"purchasingType": 2, "price": "$5", "currency": {"iD": 13, "count": 9}})", {}},
        {R"({"purchasingType": 2, "price": "50", "currency": {"iD": 9, "count": 9}})", {}},
        {R"({"purchasingType": 0, "price": "50", "currency": {"iD": 13, "count": 9}})", {}}};
    for (const auto& [pack, gems] : cases) {
        EXPECT_EQ(FromJson<IAPDetails>(Json::Parse(pack)).GemPrice(), gems) << pack;
    }
}

TEST(ExchangeRates, ComeFromTheServicesOrAreZero) {
    UseLocalServices();
    std::vector<float> rates;
    const auto keep = [&](float rate) { rates.push_back(rate); };
    platform::FetchExchangeRate("USD", "USD", keep);
    platform::FetchExchangeRate("EUR", "USD", keep);
    platform::FetchExchangeRate("XXX", "USD", keep);
    platform::FetchConversionRate("GBP", "USD", keep);
    RunFor(1);
    platform::Network::SetOnline(false);
    platform::FetchExchangeRate("EUR", "USD", keep);
    RunFor(1);
    // A currency against itself is 1 and an unknown one is 0. The last 0 is for EUR offline,
    // although its rate had arrived before: an earlier answer is not reused.
    EXPECT_THAT(rates, ElementsAre(1, 1.08f, 0, 1.27f, 0));
}

}  // namespace
}  // namespace corvane::monetization
