/*
 * Draws one shop card from a shared item and turns a tap into a pre-selection signal. Init stores
 * the item and draws it, and SetUI can be called again whenever the item's state has changed. The
 * selected frame is not part of that redraw: it follows the selection and unselection signals,
 * which each card compares with its own item.
 */
#include "game/upgrades/mart/UpgradeItemUi.h"

#include "game/core/localization/Localize.h"
#include "game/upgrades/mart/UpgradeItemInfoUi.h"
#include "game/upgrades/public/UpgradePictures.h"
#include "game/upgrades/public/UpgradeSignals.h"

namespace corvane::upgrades {

REGISTER(UpgradeItemUi);

void UpgradeItemUi::Init(Shared<UpgradeItem> item) {
    upgradeItem = std::move(item);
    Object()->SetName("card" + upgradeItem->id);
    SetUI();
}

void UpgradeItemUi::OnEnable() {
    UIWidget::OnEnable();
    Subscribe(UpgradeItemSelectionSignal::Get(), [this](const Shared<UpgradeItem>& item) {
        if (item == upgradeItem) selectedFrame->SetActive(true);
    });
    Subscribe(UpgradeItemUnselectionSignal::Get(), [this](const Shared<UpgradeItem>& item) {
        if (item == upgradeItem) selectedFrame->SetActive(false);
    });
}

void UpgradeItemUi::SetUI() {
    const bool isLocked = upgradeItem->currentState == UpgradeState::Locked;
    upgradeItemText->SetText(DisplayName(*upgradeItem));
    picture->SetSprite(UpgradePictures::Of(*upgradeItem));
    picture->isGrey = baseImg->isGrey = isLocked;
    lockedPanel->SetActive(isLocked);
    recommendedPanel->SetActive(upgradeItem->isRecommended);
    inDeliveryPanel->SetActive(upgradeItem->IsInDelivery());
    tooltipSetup.Text =
        isLocked ? core::Localize("WorldMapClanTooltip", upgradeItem->unlockLevel - 1) : "";
    if (!isLocked) ShowDots();
    if (upgradeItem->currentState == UpgradeState::Preview) {
        DidPreviewSignal::Get()->Invoke(upgradeItem);
    }
}

void UpgradeItemUi::ShowDots() {
    const int reached = upgradeItem->currentUpgrade;
    for (int level = 0; level <= upgradeItem->MaxLevel(); ++level) {
        // Dots are kept between redraws and added only when short. Levels count from 0, so a
        // MaxLevel() of 3 needs four dots.
        if (level == std::ssize(dots)) dots.push_back(dotTemplate.Instantiate(upgradeDotBGParent));
        // With level 1 reached and the next on its way, dots 0 and 1 are filled, 2 is coming and 3
        // is empty.
        const bool isComing = level == reached + 1 && upgradeItem->IsInDelivery();
        dots[level]->Play(level <= reached ? "Filled" : isComing ? "Coming" : "Empty");
    }
}

void UpgradeItemUi::Select() {
    // A locked card answers with its tooltip.
    if (upgradeItem->currentState == UpgradeState::Locked) return;
    UpgradeItemPreSelectionSignal::Get()->Invoke(upgradeItem);
}

}  // namespace corvane::upgrades
