#include "game/monetization/iap/IAPHandler.h"

#include <algorithm>

#include "engine/support/Boundary.h"
#include "engine/support/Preferences.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/ZAVEventsManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/localization/Localize.h"
#include "game/core/network/NetworkUtility.h"
#include "game/core/signals/CommonSignals.h"
#include "game/core/signals/PopupSignals.h"
#include "game/core/states/AutoPopupStep.h"
#include "game/core/states/WorldMapStateSignals.h"
#include "game/core/time/CoroutineScheduler.h"
#include "game/economy/public/Grant.h"
#include "game/monetization/iap/IAPData.h"
#include "game/persistence/Transaction.h"
#include "game/persistence/entry/GameModule.h"
#include "game/ui/public/GenericPopups.h"
#include "platform/billing/ExchangeRates.h"

namespace corvane::monetization {

namespace {

constexpr std::size_t kTransactionsRemembered = 100;
const persistence::Record<std::vector<std::string>> grantedRecord{"IAPGrantedTransactions"};

const persistence::GameModule module({.name = "IAP", .forceResolve = [] { IAPHandler::Me(); }});

/// The store's purchases that were waiting when the list of granted ones was lost with both its
/// copies: each may have been granted already, and nothing else on the device can tell.
const persistence::Record<std::vector<std::string>> unsettledRecord{"IAPUnsettledTransactions"};
/// Whether the loss of the list is taken into `unsettledRecord`, until the loss is forgotten.
const persistence::Record<bool> lossTakenRecord{"IAPGrantedLossTaken"};
/// Of those, the ones that the store delivered again and that were not granted, by transaction:
/// their products, for the map to tell the player of each.
const persistence::Record<std::map<std::string, std::string>> untoldRecord{"IAPUnsettledUntold"};

/// A purchase paid on this device, as it was granted: the latest ones. They are the device's, not
/// the save's, and outlive a save that the cloud's replaces (in the device's preferences).
struct PaidHere {
    std::string transactionId;
    std::string skuId;
    int quantity = 1;
    std::string payload;
    FIELDS(transactionId, skuId, quantity, payload)
};
constexpr std::size_t kPaidHereRemembered = 20;
constexpr char kPaidHereKey[] = "IAPPaidHere";

std::vector<PaidHere> PaidOnThisDevice() {
    return TryFromJsonText<std::vector<PaidHere>>(engine::Preferences::GetString(kPaidHereKey))
        .value_or(std::vector<PaidHere>{});
}

/// Once the grant is on disk: one undone by a kill is not the device's to grant again.
void NotePaidHere(const PaidHere& paid) {
    std::vector<PaidHere> all = PaidOnThisDevice();
    if (std::ranges::count(all, paid.transactionId, &PaidHere::transactionId) > 0) return;
    all.push_back(paid);
    if (all.size() > kPaidHereRemembered) all.erase(all.begin());
    engine::Preferences::SetString(kPaidHereKey, ToJson(all).Dump());
}

bool IsOnSave(const IAPPurchasedData& save, const std::string& transactionId) {
    return std::ranges::count(save.grantedTransactions, transactionId) > 0;
}

/// In the step that grants its goods to this save.
void KeepOnSave(const std::string& transactionId, const std::string& skuId) {
    IAPPurchasedData& save = *purchasedDataRecord;
    save.grantedTransactions.push_back(transactionId);
    if (save.grantedTransactions.size() > kTransactionsRemembered)
        save.grantedTransactions.erase(save.grantedTransactions.begin());
    ++save.purchaseCount[skuId];
    purchasedDataRecord.Save();
}

bool WasGranted(const std::string& transactionId) {
    return std::ranges::count(*grantedRecord, transactionId) > 0;
}

bool IsUnsettled(const std::string& transactionId) {
    // Only a loss of the granted list makes one: asking never saves an empty list of its own.
    if (!unsettledRecord.Exists()) return false;
    return std::ranges::count(*unsettledRecord, transactionId) > 0;
}

/// At the launch, before the store delivers anything again: if the list of granted purchases is
/// lost, what the store still holds from before is set apart, and none of it is paid twice.
void TakeLossOfGranted(const platform::Billing& store) {
    static_cast<void>(*grantedRecord);  // reading it finds damage of its own
    const auto& lost = persistence::LocalDataStore::Main().LostKeys();
    const bool isLost = std::ranges::count(lost, grantedRecord.Key()) > 0;
    if (isLost == *lossTakenRecord) return;
    const persistence::Transaction together;
    if (isLost) {
        for (const platform::Purchase& purchase : store.PendingPurchases()) {
            if (!IsUnsettled(purchase.transactionId)) {
                unsettledRecord->push_back(purchase.transactionId);
            }
        }
        unsettledRecord.Save();
        Log::Warning("IAP", Format("The list of granted purchases is lost; {0} waiting purchases "
                                   "are not granted again",
                                   unsettledRecord->size()));
    }
    lossTakenRecord.Set(isLost);
}

void RememberGranted(const std::string& transactionId) {
    grantedRecord->push_back(transactionId);
    if (grantedRecord->size() > kTransactionsRemembered)
        grantedRecord->erase(grantedRecord->begin());
    grantedRecord.Save();
}

template <class Amount>
void Track(std::string_view name, const platform::Product& product, float dollars,
           const Amount& localAmount) {
    analytics::ZAVEventsManager::TrackEvent(name, {{"iap_id", product.id},
                                                   {"iap_global_amount", dollars},
                                                   {"iap_type", "Consumable"},
                                                   {"iap_local_currency", product.isoCurrencyCode},
                                                   {"iap_local_amount", localAmount}});
}

std::string TitleOf(const std::string& productId) {
    const IAPData& catalog = IAPData::Get();
    if (const IAPDetails* pack = catalog.GetIAPDetailsForId(productId)) return pack->Title();
    return core::LocalizeOr(Format("StoreProduct{0}", catalog.GetFeatureForSkuID(productId)),
                            core::Localize("StoreProduct"));
}

Json ParseMember(const Json& holder, std::string_view name) {
    return Json::TryParse(holder[name].AsString()).value_or(Json());
}

/// On the map, one at a time: a purchase that the store delivered again and that was not granted,
/// with the order number that support can find it by.
const flow::AutoPopupStep untoldStep("PurchaseUnsettled", [](flow::WorldMapStateManager&) {
    // Another message, such as that of the records lost with this list, is read first.
    if (untoldRecord->empty() || ui::IsMessageOpen()) return flow::AutoPopupResult::Pass;
    const auto [transactionId, skuId] = *untoldRecord->begin();
    ui::ShowMessage({.title = core::Localize("StoreTitle"),
                     .message = core::Localize("PurchaseUnsettled", TitleOf(skuId), transactionId),
                     .onClose =
                         [transactionId] {
                             untoldRecord->erase(transactionId);
                             untoldRecord.Save();
                             Fire<flow::ContinueWithAutopopup>();
                         },
                     .isLocalizationKey = false});
    return flow::AutoPopupResult::OnStage;
});

}  // namespace

int GetQuantity(const std::string& receipt) {
    const Json payload = ParseMember(Json::TryParse(receipt).value_or(Json()), "Payload");
    const Json purchase = ParseMember(payload, "json");
    const Json& quantity = purchase["quantity"];
    return std::max(quantity.AsInt(ParseInt(quantity.AsString()).value_or(1)), 1);
}

IAPHandler::IAPHandler() {
    TakeLossOfGranted(store);
    store.purchased.Add(this, &IAPHandler::ProcessPurchase);
    store.failed.Add(this, &IAPHandler::OnPurchaseFailed);
    // Not sooner: the restore from the cloud would overwrite what a redelivery had granted.
    SignalManager::Subscribe<core::ContinueWithTheGameSignal>(this, &IAPHandler::Initialize);
    SignalManager::Subscribe<core::OnLanguageChanged>(this, [this] {
        if (store.IsInitialized()) Initialize();
    });
}

void IAPHandler::Initialize() {
    // The save is settled by now, also one kept from another device at a conflict.
    GrantWhatTheSaveLacks();
    const IAPData& catalog = IAPData::Get();
    std::vector<platform::ProductDefinition> products;
    for (const std::string& id : catalog.ProductIds()) {
        products.push_back({id, TitleOf(id), catalog.DollarPrice(id), catalog.PictureOf(id)});
    }
    // Its prices as the store writes them in the player's language: "4,99 $US" in French.
    store.Initialize(products, core::CodeOf(core::LocalizationManager::CurrentLanguage()));
    Fire<PlayerIAPDataLoaded>();
}

void IAPHandler::BuyProductID(const std::string& productId, const std::string& payload) {
    if (underWay == productId) return;
    IAPBuySignal::Get()->Invoke(productId);
    if (underWay) {
        return FailLater(
            {.skuId = productId,
             .reason = EnumName(platform::PurchaseFailureReason::ExistingPurchasePending)});
    }
    if (!store.IsInitialized()) return FailLater({.skuId = productId, .reason = "NOT Initialized"});
    const platform::Product* product = store.Find(productId);
    if (!product || !IAPCallbackReceiver::Serves(productId)) {
        return FailLater({.skuId = productId, .reason = "Product NOT Found OR NOT Available"});
    }
    underWay = productId;
    // The payment sheet opens only once the rate has answered, so that no purchase is priced
    // before it is known.
    const auto initiate = [this, product = *product, payload](float rate) {
        exchangeRate = rate;
        for (const char* name : {"click_iap", "iap_transactionInitated"}) {
            Track(name, product, product.localizedPrice * rate, product.localizedPrice);
        }
        store.InitiatePurchase(product, payload);
    };
    Fire(ShowIAPLoadingScreen{true});
    platform::FetchExchangeRate(product->isoCurrencyCode, "USD", {this, initiate});
}

void IAPHandler::ProcessPurchase(const platform::Purchase& purchase) {
    IAPCallback result = PricedAttempt(purchase.productId);
    if (result.price <= 0) result.price = IAPData::Get().DollarPrice(purchase.productId);
    result.quantityPurchased = GetQuantity(purchase.receipt);
    result.payload = purchase.payload;

    const bool isNew = !WasGranted(purchase.transactionId) && !IsUnsettled(purchase.transactionId);
    if (!Fulfil(purchase.transactionId, result)) return;
    // Confirmed, the store forgets it: only once the grant is on the disk.
    persistence::WhenOnDisk(
        [this, id = purchase.transactionId] { store.ConfirmPendingPurchase(id); });
    if (const platform::Product* product = store.Find(purchase.productId); product && isNew) {
        Track("buy_iap", *product, result.price, Format("{0:0.00}", result.localPrice));
        Fire(analytics::SingularEventSignal{analytics::SingularEvents::iap_sing});
    }
}

bool IAPHandler::Fulfil(const std::string& transactionId, IAPCallback purchase) {
    Fire(ShowIAPLoadingScreen{false});
    if (underWay == purchase.skuId) underWay.reset();
    if (WasGranted(transactionId)) return true;
    if (IsUnsettled(transactionId)) {
        // Granted now, it might be granted twice: the store may forget it, and the player is told.
        const persistence::Transaction together;
        RememberGranted(transactionId);
        std::erase(*unsettledRecord, transactionId);
        unsettledRecord.Save();
        (*untoldRecord)[transactionId] = purchase.skuId;
        untoldRecord.Save();
        Log::Warning("IAP",
                     "A purchase that may have been granted before the loss of the list of "
                     "granted purchases is not granted again: " +
                         transactionId);
        return true;
    }
    purchase.success = true;
    if (!IAPCallbackReceiver::Serves(purchase.skuId)) {
        Fail({.skuId = purchase.skuId, .reason = "Product NOT Found OR NOT Available"});
        return false;
    }
    // The goods, the transaction that they were granted for, and the count go as one.
    economy::Run(
        {.name = "store_purchase",
         .Execute =
             [&] {
                 IAPCallbackReceiver::Deliver(purchase);
                 RememberGranted(transactionId);
                 KeepOnSave(transactionId, purchase.skuId);
                 persistence::OnceSaved(
                     [paid = PaidHere{transactionId, purchase.skuId, purchase.quantityPurchased,
                                      purchase.payload}] { NotePaidHere(paid); });
             },
         .Tell =
             [&] {
                 IAPGrantedSignal::Get()->Invoke(purchase);
                 Fire(analytics::SingularEventSignal{analytics::SingularEvents::iap_buy});
             },
         .Report =
             [purchase] {
                 Guard("IAPCallbackSignal", [&] { IAPCallbackSignal::Get()->Invoke(purchase); });
                 Fire<core::SyncTheDataWithServerSingal>();
             }});
    return true;
}

void IAPHandler::GrantWhatTheSaveLacks() {
    for (const PaidHere& paid : PaidOnThisDevice()) {
        if (IsOnSave(*purchasedDataRecord, paid.transactionId)) continue;
        if (!IAPCallbackReceiver::Serves(paid.skuId)) continue;
        const IAPCallback purchase{.skuId = paid.skuId,
                                   .success = true,
                                   .quantityPurchased = paid.quantity,
                                   .payload = paid.payload};
        Log::Info("IAP", "A purchase paid here that the save lacks is granted on it again: " +
                             paid.transactionId);
        // Its transaction joins the save in the step that grants it: once.
        economy::Run({.name = "store_purchase_kept",
                      .Execute =
                          [&] {
                              IAPCallbackReceiver::Deliver(purchase);
                              KeepOnSave(paid.transactionId, paid.skuId);
                          },
                      .Report = [] { Fire<core::SyncTheDataWithServerSingal>(); }});
    }
}

void IAPHandler::OnPurchaseFailed(const std::string& productId,
                                  platform::PurchaseFailureReason reason) {
    IAPCallback attempt = PricedAttempt(productId);
    attempt.reason = EnumName(reason);
    Fail(attempt);
    if (const platform::Product* product = store.Find(productId)) {
        Track("failed_iap", *product, attempt.price, attempt.localPrice);
    }
}

void IAPHandler::Fail(const IAPCallback& attempt) {
    Fire(ShowIAPLoadingScreen{false});
    if (underWay == attempt.skuId) underWay.reset();
    Announce(attempt);
}

// The spinner and the purchase under way, if any, belong to another attempt.
void IAPHandler::FailLater(const IAPCallback& attempt) {
    core::CoroutineScheduler::RunInNextFrame({this, [attempt] { Announce(attempt); }});
}

void IAPHandler::Announce(const IAPCallback& attempt) {
    Log::Info("IAP", Format("The purchase of '{0}' failed: {1}", attempt.skuId, attempt.reason));
    IAPCallbackSignal::Get()->Invoke(attempt);
}

IAPCallback IAPHandler::PricedAttempt(const std::string& productId) const {
    const platform::Product* product = store.Find(productId);
    const float localPrice = product ? static_cast<float>(product->localizedPrice) : 0;
    return {.skuId = productId, .price = localPrice * exchangeRate, .localPrice = localPrice};
}

void Buy(const std::string& skuId, const std::string& payload) {
    IAPHandler& handler = IAPHandler::Me();
    if (NetworkUtility::IsInternetConnection() || handler.IsUnderWay(skuId)) {
        return handler.BuyProductID(skuId, payload);
    }
    Fire(core::OpenNoInternetPopup{
        {.header = core::LocalizeOr("NoInternetText2", "No Internet"),
         .message = core::LocalizeOr("PurchaseNoInternet", "Please turn on the internet")}});
    handler.FailLater({.skuId = skuId, .reason = kOfflineReason});
}

std::string PriceOf(const std::string& skuId) {
    const platform::Product* product = IAPHandler::Me().store.Find(skuId);
    return product ? product->localizedPriceString : IAPData::Get().GetDefaultPriceForSkuID(skuId);
}

std::vector<std::string> PurchasesMissingFrom(const std::string* savedPurchases) {
    IAPPurchasedData save;
    if (savedPurchases) {
        try {
            save = *std::static_pointer_cast<IAPPurchasedData>(
                persistence::StoredType::Of<IAPPurchasedData>().FromText(*savedPurchases));
        } catch (const std::exception& error) {
            Log::Error("IAP",
                       std::string("The other save's purchases cannot be read: ") + error.what());
        }
    }
    std::vector<std::string> missing;
    for (const PaidHere& paid : PaidOnThisDevice())
        if (!IsOnSave(save, paid.transactionId)) missing.push_back(TitleOf(paid.skuId));
    return missing;
}

bool IsPremiumUser() {
    return std::ranges::any_of(purchasedDataRecord->purchaseCount,
                               [](const auto& product) { return product.second > 0; });
}

}  // namespace corvane::monetization
