#pragma once

#include "game/upgrades/UpgradeItem.h"

namespace corvane::upgrades {

/// Level set-up asks the kitchen to apply every item's frozen level.
struct UpgradeAllSignal {};

struct UpgradeCompletedSignalData {
    Shared<UpgradeItem> upgradeItem;
};

}  // namespace corvane::upgrades
