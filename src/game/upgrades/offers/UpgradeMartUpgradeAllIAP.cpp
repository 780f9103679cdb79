/*
 * Shows one offer for the current world and restaurant, with its price and a struck-out one, and
 * starts the purchase. Granting and showing are separate: the receiver at namespace scope raises
 * the items, while the component only displays the offer and the result. Both prices and the
 * purchase come from CurrentOffer().
 */
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/monetization/Purchases.h"
#include "game/core/ui/UI.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/upgrades/UpgradeSystemManager.h"
#include "game/upgrades/offers/UpgradeMartIAPConfigData.h"

namespace corvane::upgrades {

namespace {

using Config = persistence::DataController<UpgradeMartIAPConfigData>;

// Null where the configuration has no offer for this place, so callers test it first. It is looked
// up anew for each use and not stored.
const UpgradeMartIAPDetails* CurrentOffer() {
    using Progress = level::LevelProgressManager;
    return Config::Data()->GetIAPDetails(Progress::GetCurrentWorld(),
                                         Progress::GetCurrentRestaurant());
}

// Lives outside the component, so the grant does not depend on the shop being open. The ids come
// from a function, which puts off reading the configuration until they are asked for.
const monetization::IAPCallbackReceiver receiver(
    [] { return Config::Data()->GetAllSkuIds(); },
    [](const monetization::IAPCallback&) { UpgradeSystemManager::Me().UpgradeAllItemsToMax(); });

// An empty id hides the label, so an offer without a strikeout id shows only its selling price.
void ShowPrice(Text& label, const std::string& skuId) {
    label.SetActive(!skuId.empty());
    if (!skuId.empty()) label.SetText(monetization::PriceOf(skuId));
}

}  // namespace

/// Sells every remaining level of the restaurant's items in one purchase.
class UpgradeMartUpgradeAllIAP : public Component {
    COMPONENT(UpgradeMartUpgradeAllIAP, Component, upgradeAllOffer, btnUpgradeAll,
              strikeOutPriceText, upgradeAllPriceText)

    using Self = UpgradeMartUpgradeAllIAP;

    void Awake() override { ui::HearTaps(*this, {this, &Self::OnTap}); }

    void OnTap(Ref<ui::UIWidget> widget) {
        if (widget->Is(btnUpgradeAll)) OnClickBuy();
    }

    void OnEnable() override {
        // An item's change can use up the last level on sale, and the offer must then go.
        Subscribe(UpgradeDataUpdateSignal::Get(), &Self::Refresh);
        Subscribe(monetization::IAPCallbackSignal::Get(), &Self::OnPurchase);
        Refresh();
    }

    void Refresh() {
        const auto* offer = CurrentOffer();
        // A true `isShown` implies a non-null `offer`, which the lines after the early return rely
        // on.
        const bool isShown = offer && Config::Data()->featureEnabled &&
                             UpgradeSystemManager::Me().IsAnyUpgradeLeft();
        upgradeAllOffer->SetActive(isShown);
        if (!isShown) return;
        ShowPrice(*strikeOutPriceText, offer->strikeoutSkuId);
        ShowPrice(*upgradeAllPriceText, offer->skuId);
    }

    void OnClickBuy() {
        if (const auto* offer = CurrentOffer()) monetization::Buy(offer->skuId);
    }

    void OnPurchase(const monetization::IAPCallback& result) {
        const auto* offer = CurrentOffer();
        // Results for other products arrive here too and are told apart by id. The offer is still
        // found after the grant, as CurrentOffer() does not look at the levels left.
        if (!offer || offer->skuId != result.skuId || monetization::WasOffline(result)) return;
        monetization::ShowPurchaseResult(result.success,
                                         [] { Fire<DeliveryPopupOpenOnUpgradeSignal>(); });
    }

    Ref<GameObject> upgradeAllOffer;
    Ref<Button> btnUpgradeAll;
    Ref<Text> strikeOutPriceText;
    Ref<Text> upgradeAllPriceText;
};
REGISTER(UpgradeMartUpgradeAllIAP);

}  // namespace corvane::upgrades
