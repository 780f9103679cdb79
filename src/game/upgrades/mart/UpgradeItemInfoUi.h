#pragma once

#include "engine/ui/Text.h"
#include "game/core/Core.h"
#include "game/core/upgrades/UpgradeItem.h"

namespace corvane::upgrades {

/// One row of figures: now, and after the next upgrade.
class UpgradeItemPropertyUi : public Component {
    COMPONENT(UpgradeItemPropertyUi, Component, currentUprade, nextUpgrade, arrow)

public:
    /// Hides itself where the item has no such figure. The last level shows its own alone.
    void Show(const UpgradeItem& item, int UpgradeItemDetails::*figure);

private:
    Ref<Text> currentUprade;
    Ref<Text> nextUpgrade;
    Ref<GameObject> arrow;
};

/// What an item's next level brings: its price, or its cooking time and capacity.
class UpgradeItemInfoUi : public Component {
    COMPONENT(UpgradeItemInfoUi, Component, zivoduv, price, capacity)

public:
    void Show(const UpgradeItem& item);

private:
    Ref<UpgradeItemPropertyUi> zivoduv;
    Ref<UpgradeItemPropertyUi> price;
    Ref<UpgradeItemPropertyUi> capacity;
};

/// The item's name in the player's language.
std::string DisplayName(const UpgradeItem& item);

}  // namespace corvane::upgrades
