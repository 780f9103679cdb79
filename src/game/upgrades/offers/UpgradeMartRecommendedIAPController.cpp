/*
 * Puts a store price and a buy button in the shop while the selected item is the recommended one.
 * Offer() decides both whether the button shows and what a tap buys. OnClickBuy() keeps the item
 * and its level in `purchase` and `levelBefore`, and OnIAPComplete() takes them back when the
 * purchase ends.
 */
#include "engine/ui/Button.h"
#include "game/core/monetization/Purchases.h"
#include "game/core/ui/UI.h"
#include "game/upgrades/UpgradeAnalytics.h"
#include "game/upgrades/UpgradeSystemManager.h"
#include "game/upgrades/mart/UpgradeSystemUi.h"
#include "game/upgrades/offers/UpgradeMartIAPConfigData.h"

namespace corvane::upgrades {

/// Sells the next level of the item that was recommended after a lost level, with no wait. The
/// store grants it; this only offers it and has the drone show it.
class UpgradeMartRecommendedIAPController : public Component {
    COMPONENT(UpgradeMartRecommendedIAPController, Component, instantIAPButton, instantPriceText)

    using Self = UpgradeMartRecommendedIAPController;

    void Awake() override { ui::HearTaps(*this, {this, &Self::OnTap}); }

    void OnTap(Ref<ui::UIWidget> widget) {
        if (widget->Is(instantIAPButton)) OnClickBuy();
    }

    void OnEnable() override {
        // The item in the signal is dropped: Offer() reads `currentItem`, which must therefore be
        // set before the signal goes out.
        Subscribe(UpgradeItemSelectionSignal::Get(), [this](const auto&) { Refresh(); });
        Subscribe(UpgradeDataUpdateSignal::Get(), &Self::Refresh);
        Subscribe(&Self::OnIAPComplete);
        Refresh();
    }

    /// The selected item, if it is the one on offer.
    Shared<UpgradeItem> Offer() const {
        const auto item = GetComponent<UpgradeSystemUi>()->currentItem;
        // The null test comes first and guards the rest. An item in delivery has its next level
        // paid for already.
        const bool applies =
            item && item->id == UpgradeSystemManager::Me().PostBoosterRecommendationId() &&
            !item->IsInDelivery() && !item->GetSkuId().empty() &&
            persistence::DataController<UpgradeMartRecommendedIAPConfigData>::Data()
                ->featureEnabled;
        return applies ? item : nullptr;
    }

    void Refresh() {
        const auto item = Offer();
        instantIAPButton->SetActive(static_cast<bool>(item));
        if (item) instantPriceText->SetText(monetization::PriceOf(item->GetSkuId()));
    }

    void OnClickBuy() {
        // Asked again at the tap, since the offer may have lapsed after the last Refresh().
        purchase = Offer();
        if (!purchase) return;
        // Read before buying, because the grant raises `currentUpgrade` before the result arrives:
        // bought from level 1, the item then stands at 2, while `details.at(1)` still gives the id
        // to track.
        levelBefore = purchase->currentUpgrade;
        monetization::Buy(purchase->GetSkuId(), purchase->id);
    }

    void OnIAPComplete(const InstantUpgradeIAPCompleteSignal& result) {
        // Emptied on every result, so one purchase is reported once, and a result with no purchase
        // begun here is ignored.
        const auto item = std::exchange(purchase, {});
        if (!item) return;
        if (result.wasOffline) return;
        if (!result.purchaseSuccess) return monetization::ShowPurchaseResult(false);

        TrackUpgradeEvent(
            *item, levelBefore,
            {{"speed_up_type", "IAP"}, {"iap_id", item->details.at(levelBefore).androidSkuId}});
        // The item is listed before the signal, so that the drone has a delivery to show.
        monetization::ShowPurchaseResult(true, [item] {
            UpgradeSystemManager::Me().AddItemToDeliveryItem(item);
            Fire<DeliveryPopupOpenOnUpgradeSignal>();
        });
    }

    Ref<Button> instantIAPButton;
    Ref<Text> instantPriceText;
    Shared<UpgradeItem> purchase;
    int levelBefore = 0;
};
REGISTER(UpgradeMartRecommendedIAPController);

}  // namespace corvane::upgrades
