// The purchase that finishes an item's next level at once. Its payload is the item's id.
#include <stdexcept>
#include <utility>

#include "engine/ui/Button.h"
#include "game/core/localization/Localize.h"
#include "game/core/ui/UI.h"
#include "game/core/upgrades/IUpgradeItems.h"
#include "game/core/upgrades/Upgrades.h"
#include "game/monetization/iap/IAPData.h"
#include "game/upgrades/public/UpgradeSignals.h"

namespace corvane::monetization {
namespace {

void CompleteUpgrade(const IAPCallback& purchase) {
    const auto item = upgrades::FindUpgradeItem(purchase.payload);
    // The store then keeps the purchase, for a launch in the item's own restaurant.
    if (!item) throw std::runtime_error("There is no item to upgrade: " + purchase.payload);
    Fire(upgrades::UpdateInstantUpgradeDataSingal{item});
    upgrades::ForgetPostLevelRecommendation();
}

const IAPCallbackReceiver instantUpgrades(Feature::InstantIAP, CompleteUpgrade);

bool IsInstantUpgrade(const IAPCallback& result) {
    return IAPData::Get().GetFeatureForSkuID(result.skuId) == Feature::InstantIAP;
}

/// Tells the upgrade screens how such a purchase has ended.
class InstantUpgradeIAPHandler : public Component {
    COMPONENT(InstantUpgradeIAPHandler, Component)

    void OnEnable() override {
        Subscribe(IAPCallbackSignal::Get(), [](const IAPCallback& result) {
            if (IsInstantUpgrade(result)) {
                Fire(upgrades::InstantUpgradeIAPCompleteSignal{result.success, WasOffline(result)});
            }
        });
    }
};

REGISTER(InstantUpgradeIAPHandler);

/// Sells the upgrade that is recommended after a lost level.
class InstantUpgradeIAPBtn : public Component {
    COMPONENT(InstantUpgradeIAPBtn, Component, btnInstantUpgrade, tickmarkImage)

    void OnEnable() override { Subscribe(&InstantUpgradeIAPBtn::OnComplete); }

    void Start() override {
        item = upgrades::PostLevelRecommendation();
        if (!item || item->GetSkuId().empty()) return SetActive(false);
        btnInstantUpgrade->SetLabel(PriceOf(item->GetSkuId()));
        ui::HearTaps(*this, {this, &InstantUpgradeIAPBtn::OnTap});
    }

    void OnTap(Ref<ui::UIWidget> widget) {
        if (!widget->Is(btnInstantUpgrade)) return;
        isBuying = true;
        Buy(item->GetSkuId(), item->id);
    }

    /// Answers only the purchase that this button began: the upgrade shop sells instant upgrades
    /// too, and a purchase the store kept comes back at launch.
    void OnComplete(const upgrades::InstantUpgradeIAPCompleteSignal& signal) {
        if (!std::exchange(isBuying, false)) return;
        if (!signal.wasOffline) ShowPurchaseResult(signal.purchaseSuccess);
        if (!signal.purchaseSuccess) return;
        tickmarkImage->SetActive(true);
        btnInstantUpgrade->SetInteractable(false);
        btnInstantUpgrade->SetLabel(core::Localize("InstantUpgradeDone"));
    }

    Ref<Button> btnInstantUpgrade;
    Ref<GameObject> tickmarkImage;
    Shared<upgrades::UpgradeItem> item;
    bool isBuying = false;
};

REGISTER(InstantUpgradeIAPBtn);

}  // namespace
}  // namespace corvane::monetization
