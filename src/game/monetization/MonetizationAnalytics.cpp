/*
 * Turns purchase and ad signals into analytics events. A tap on a price goes to the cloud events
 * alone; an outcome first updates the saved totals and is then reported, a paid one to further
 * services as well. Both take their location from the same lookup, and one without a location
 * sends no event. Ad reports pass straight through, with the player's whereabouts added.
 */
#include "game/analytics/public/Analytics.h"
#include "game/analytics/public/FacebookAnalyticsWrapper.h"
#include "game/analytics/public/GameAnalyticsWrapper.h"
#include "game/analytics/public/Whereabouts.h"
#include "game/core/monetization/AdSignals.h"
#include "game/monetization/store/StoreVisit.h"

namespace corvane::monetization {
namespace {

using namespace analytics;
using persistence::gameDataRecord;

// The business event takes whole cents, so 4.99 becomes 499. The product is rounded, since a float
// a hair under 499 would lose a cent if it were cut off.
constexpr float kCentsPerDollar = 100;

/// Empty for a purchase that no screen claims.
std::string GetLocationOfPurchase(const std::string& skuId) {
    // The feature that owns the SKU comes first, even while a store is open. Only a SKU with none
    // of these features is placed by the store face showing at the time of the call.
    switch (IAPData::Get().GetFeatureForSkuID(skuId)) {
        case Feature::InstantIAP: return "instant_upgrade_iap";
        case Feature::Deals: return "instant_popup_iap";
        case Feature::BoosterLTD: return "PostBoosterLTD";
        case Feature::PiggyBank: return "piggy_bank_popup";
        case Feature::BattlePass: return "instant_gt_iap";
        default: break;
    }
    const auto face = StoreVisit::Me().shownFace;
    if (!face) return "";
    return face == StoreFace::Main ? "main_store" : "mini_store";
}

/// Keeps the player's purchase totals, and reports each tap on a price and its outcome.
class PurchaseAnalytics : public Component {
    COMPONENT(PurchaseAnalytics, Component)

    void OnEnable() override {
        Subscribe(IAPBuySignal::Get(), &PurchaseAnalytics::OnPurchaseClick);
        Subscribe(IAPGrantedSignal::Get(), &PurchaseAnalytics::OnResult);
        // Paid purchases are counted through the granted signal and failures through this one.
        // Without the test, a success that arrives by both would be added to the totals twice.
        Subscribe(IAPCallbackSignal::Get(), [this](const IAPCallback& result) {
            if (!result.success) OnResult(result);  // a paid one was told as it was granted
        });
    }

    void OnPurchaseClick(const std::string& skuId) {
        const std::string location = GetLocationOfPurchase(skuId);
        // The values have no names, so their order matters. The location stands third here and in
        // the outcome event, and the empty second value is where the outcome puts its reason.
        if (!location.empty()) SendCloudEvent("click_iap", {skuId, "", location, ""});
    }

    // An attempt made offline is not reported: it never reached the store, nor was its tap.
    void OnResult(const IAPCallback& result) {
        if (WasOffline(result)) return;
        // A reference into the saved record: the sums below change the record itself, and `Save`
        // then writes it.
        persistence::AnalyticsData& totals = gameDataRecord->analyticsData;
        if (result.success) {
            totals.totalPurchaseAmountInDollars += result.price;
            totals.totalPurchaseCompleted += result.quantityPurchased;
            gameDataRecord.Save();
        }
        // Looked up only after the totals are saved, so a purchase that no screen claims still
        // counts, though no event tells of it.
        const std::string location = GetLocationOfPurchase(result.skuId);
        if (location.empty()) return;

        // Read after the addition, so a player's first purchase of one item reports 1, while a
        // failed attempt reports the total unchanged.
        const int count = totals.totalPurchaseCompleted;
        SendCloudEvent(result.success ? "buy_iap" : "failed_iap",
                       {result.skuId, result.reason, location, "", ""},
                       {result.price, count, result.localPrice, result.quantityPurchased});
        // The services below hear of paid purchases only; a failure ends with its cloud event.
        if (!result.success) return;
        SendFirebaseEvent("buy_iap", {{"SkuId", result.skuId}, {"StoreType", location}},
                          {{"DollerPrice", result.price},
                           {"TotalPurchaseCount", count},
                           {"LocalPrice", result.localPrice},
                           {"Quantity", result.quantityPurchased}});
        FacebookAnalyticsWrapper::TriggerFBIAPEvent(result.skuId, result.price);
        GameAnalyticsWrapper::TriggerBusinessEvent(
            "USD", RoundToInt(result.price * kCentsPerDollar),
            ToString(IAPData::Get().GetIAPTypeForSkuID(result.skuId)), result.skuId, location);
    }
};

REGISTER(PurchaseAnalytics);

/// Reports what a placement says of a watched ad, with where the player is.
class AdsAnalytics : public Component {
    COMPONENT(AdsAnalytics, Component)

    void OnEnable() override {
        Subscribe<AdsAnalyticsSignal>([](const AdsAnalyticsSignal& ad) {
            // Read as the signal arrives, so the place reported is where the player is at that
            // moment.
            const Whereabouts here = Whereabouts::Current();
            SendCloudEvent(ad.eventName, ad.customAttributes,
                           {ad.currencyCount, here.WorldId(), here.RestaurantId(), here.level});
        });
    }
};

REGISTER(AdsAnalytics);

}  // namespace
}  // namespace corvane::monetization
