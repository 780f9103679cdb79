#pragma once

#include "game/core/ui/ScrollListSnap.h"
#include "game/core/ui/UI.h"
#include "game/upgrades/mart/UpgradeItemInfoUi.h"
#include "game/upgrades/mart/UpgradeItemUi.h"
#include "game/upgrades/public/IUpgradeMart.h"

namespace corvane::upgrades {

/// The upgrade shop: the restaurant's cards, and a panel that sells the selected item's next level
/// or counts down its delivery.
class UpgradeSystemUi : public ui::UI, public IUpgradeMart {
    COMPONENT(UpgradeSystemUi, UI, upgradeScrollParent, upgradeItem, scrollListSnap, spawnDelay,
              headerText, restaurantIcon, upgradeItemInfoTitle, imgItem, itemAnimator, itemInfo,
              buyButton, buyLabel, coins, gems, deliveryInfo, deliveryTime, countdown,
              countdownText, countdownMeter, skipButtons, gemsInfo, gemsRequiredToUpgradeNow,
              noInternet, fullyUpgradedPanel, fullyUpgradedFx, deliveryCompletedVFX, gemHUD,
              upgradeMartFTUECloseMarker, upgradeMartGeneralCloseMarker)

public:
    /// Empty for an item of another restaurant.
    Ref<UpgradeItemUi> GetUpgradeItemUI(const Shared<UpgradeItem>& item) const;
    /// Buys the selected item's next level.
    void Upgrade() override;
    /// Ends its delivery for gems.
    void UpgradeNow();
    /// For the tutorial: shows the gem button as free, until the item changes.
    void ShowSpeedupButtonFTUE() override;

    Shared<UpgradeItem> CurrentItem() const override { return currentItem; }
    void SelectCard(const Shared<UpgradeItem>& item) override { GetUpgradeItemUI(item)->Select(); }
    void CenterCard(AnyObject card) override {
        GetComponentInChildren<ui::ScrollListSnap>()->SnapToCenter(card);
    }
    Ref<GameObject> ScreenObject() const override { return Object(); }

    Shared<UpgradeItem> currentItem;
    Ref<Image> imgItem;
    Ref<ui::UIWidget> buyButton;
    Ref<ui::UIWidget> gemsInfo;  ///< the button that ends a delivery

private:
    void OnEnable() override;
    void OnClick(Ref<ui::UIWidget> widget) override;
    void Init();
    Routine SnapToCurrentItem();
    void UpdateUI();
    void PreSelectItem(const Shared<UpgradeItem>& item);
    void SelectItem(const Shared<UpgradeItem>& item);
    void UpdateItem();
    void ShowOffer();
    void ShowCountdown();
    void ShowFullyUpgradedPanel();
    void DidCompleteDelivery(const Shared<UpgradeItem>& item);
    void OpenIAPStore();

    Ref<GameObject> upgradeScrollParent;
    Template<UpgradeItemUi> upgradeItem;
    Ref<ui::ScrollListSnap> scrollListSnap;
    float spawnDelay = 1;  ///< real seconds until the list glides to the selected card
    Ref<Text> headerText;
    Ref<Image> restaurantIcon;
    Ref<Text> upgradeItemInfoTitle;
    Ref<Animator> itemAnimator;
    Ref<UpgradeItemInfoUi> itemInfo;
    Ref<Text> buyLabel;
    Ref<ui::UIWidget> coins;
    Ref<ui::UIWidget> gems;
    Ref<GameObject> deliveryInfo;
    Ref<Text> deliveryTime;
    Ref<GameObject> countdown;
    Ref<Text> countdownText;
    Ref<Image> countdownMeter;
    Ref<GameObject> skipButtons;
    Ref<Text> gemsRequiredToUpgradeNow;
    Ref<GameObject> noInternet;
    Ref<GameObject> fullyUpgradedPanel;
    Ref<GameObject> fullyUpgradedFx;
    Ref<GameObject> deliveryCompletedVFX;
    Ref<ui::UIWidget> gemHUD;
    std::string upgradeMartFTUECloseMarker;
    std::string upgradeMartGeneralCloseMarker;

    std::vector<Ref<UpgradeItemUi>> cards;
    UpgradeItems shownItems;
    bool isSkipShownAsFree = false;
};

}  // namespace corvane::upgrades
