/*
 * Connects two stores' billing plugins to IAPHandler. A purchase arrives either as the answer to a
 * payment or from a query for what is still owned, and both ways lead through FulfilOne. It is
 * consumed only if that returns true, so a purchase that was not granted stays with the store for
 * a later query. Both wrappers make such a query during their start.
 */
#include "game/monetization/iap/AlternativeStores.h"

#include "engine/support/Settings.h"
#include "game/analytics/public/Outlets.h"
#include "game/monetization/iap/IAPData.h"
#include "game/monetization/iap/IAPHandler.h"
#include "platform/billing/ExchangeRates.h"

namespace corvane::monetization {

namespace {

// The price is the catalogue's in dollars, whatever the store charged; the local price is what the
// store reported, or 0 where the caller has none.
bool FulfilOne(const std::string& transactionId, const std::string& skuId,
               const std::string& payload, float localPrice) {
    return IAPHandler::Me().Fulfil(transactionId, {.skuId = skuId,
                                                   .price = IAPData::Get().DollarPrice(skuId),
                                                   .localPrice = localPrice,
                                                   .quantityPurchased = 1,
                                                   .payload = payload});
}

}  // namespace

void SamsungPurcaseWrapper::Initialize() {
    // Until this answer comes, GetLocalizedPrice returns an empty text and IsInitialized stays
    // false.
    plugin.GetProductsDetails({this, [this](const std::string&, const std::vector<Item>& items) {
                                   for (const Item& item : items) {
                                       localPrices[item.mItemId] = item.mItemPriceString;
                                   }
                               }});
    // Does not wait for the prices, since granting an owned item needs none of them.
    QueryPurchases();
}

void SamsungPurcaseWrapper::QueryPurchases() {
    plugin.GetOwnedList({this, [this](const std::string& error, const std::vector<Item>& owned) {
                             // Nothing is consumed on an error, so the purchases are left for the
                             // next query.
                             if (!error.empty()) return;
                             for (const Item& item : owned) Fulfil(item);
                         }});
}

void SamsungPurcaseWrapper::PurchaseItem(const std::string& productId, const std::string& payload) {
    const auto takeAnswer = [this, productId](const std::string& error,
                                              const std::vector<Item>& paid) {
        // An answer with neither an error nor an item counts as a failure too, with an empty
        // reason.
        if (error.empty() && !paid.empty()) return Fulfil(paid.front());
        IAPHandler::Me().Fail({.skuId = productId, .reason = error});
    };
    plugin.StartPayment(productId, payload, {this, takeAnswer});
}

void SamsungPurcaseWrapper::Fulfil(const Item& item) {
    // A price that cannot be read becomes 0 and does not hold back the goods.
    const auto localPrice = static_cast<float>(ParseDouble(item.mItemPrice).value_or(0));
    // Must come before the consumption: once consumed, a purchase that was not granted could not
    // be found by a query again.
    if (!FulfilOne(item.mPurchaseId, item.mItemId, item.mPassThroughParam, localPrice)) return;
    plugin.ConsumePurchasedItems(item.mPurchaseId);
    // Revenue is logged when the rate arrives, so a price of 10 at a rate of 1.1 is sent as 11
    // dollars. The id and price are copied because the item may be gone by then.
    platform::FetchConversionRate(
        item.mCurrencyCode, "USD", [id = item.mItemId, localPrice](float rate) {
            analytics::kAttributionLog.Write(
                "$revenue",
                Json::Object(
                    {{"currency", "USD"}, {"amount", localPrice * rate}, {"product", id}}));
        });
}

std::string SamsungPurcaseWrapper::GetLocalizedPrice(const std::string& skuId) const {
    return localPrices.contains(skuId) ? localPrices.at(skuId) : "";
}

AptoidePurchaserWrapper::AptoidePurchaserWrapper(platform::IAptoBridge& bridge) : bridge(bridge) {
    bridge.messageReceived.Add(this, &AptoidePurchaserWrapper::OnMsgFromPlugin);
}

void AptoidePurchaserWrapper::Initialize() {
    bridge.Call("Initialize",
                {"AptoPurchaseManager", engine::Settings::Get("Aptoide_PublicKey"), "true"});
}

void AptoidePurchaserWrapper::PurchaseItem(const std::string& productId,
                                           const std::string& payload) {
    // Kept for the failure branch of OnMsgFromPlugin, which takes the product from here and not
    // from the message.
    currentSKU = productId;
    bridge.Call("ProductsStartPay", {productId, payload});
}

void AptoidePurchaserWrapper::OnMsgFromPlugin(const std::string& text) {
    // Text that does not parse is handled as an empty message.
    const Json message = Json::TryParse(text).value_or(Json());
    const std::string kind = message["msg"].AsString();
    const bool hasSucceeded = message["succeed"].AsBool();
    if (kind == "InitialResult") {
        isInitialized = hasSucceeded;
        // Waits for the bridge to report success, unlike the other wrapper, which queries straight
        // away.
        if (isInitialized) QueryPurchases();
    } else if (!hasSucceeded) {
        // Other failures, such as that of a query, are dropped, as no buyer is waiting for their
        // answer.
        if (kind != "LaunchBillingResult" && kind != "ProductsPayResult") return;
        IAPHandler::Me().Fail({.skuId = currentSKU, .reason = kind});
    } else if (kind == "ProductsPayResult" || kind == "QueryPurchasesResult") {
        for (const Json& purchase : message["purchases"].Items()) {
            const std::string token = purchase["token"].AsString();
            // A new payment and an old unconsumed one take the same path, each judged alone, so
            // one refusal does not stop the rest.
            if (FulfilOne(token, purchase["sku"].AsString(),
                          purchase["developerPayload"].AsString(), 0)) {
                bridge.Call("ProductsStartConsume", {token});
            }
        }
    }
}

}  // namespace corvane::monetization
