/*
 * Fills rows that set an item's present figure beside the one its next upgrade brings; a pointer
 * to member tells each row which figure to read.
 */
#include "game/upgrades/mart/UpgradeItemInfoUi.h"

#include "game/core/localization/Localize.h"

namespace corvane::upgrades {

REGISTER(UpgradeItemPropertyUi);
REGISTER(UpgradeItemInfoUi);

void UpgradeItemPropertyUi::Show(const UpgradeItem& item, int UpgradeItemDetails::*figure) {
    const int now = item.Current().*figure;
    // At the last level there is no next one to read, so the present figure takes its place in
    // nextUpgrade, the text that stays visible.
    const int next = item.IsMaxLevel() ? now : item.Next().*figure;
    SetActive(next != 0);
    currentUprade->SetText(ToString(now));
    nextUpgrade->SetText(ToString(next));
    currentUprade->SetActive(!item.IsMaxLevel());
    arrow->SetActive(!item.IsMaxLevel());
}

void UpgradeItemInfoUi::Show(const UpgradeItem& item) {
    zivoduv->Show(item, &UpgradeItemDetails::zivoduvTime);
    price->Show(item, &UpgradeItemDetails::price);
    capacity->Show(item, &UpgradeItemDetails::capacity);
}

std::string DisplayName(const UpgradeItem& item) {
    return core::LocalizeOr(item.NameKey(), item.name);
}

}  // namespace corvane::upgrades
