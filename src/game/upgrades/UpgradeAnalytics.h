#pragma once

#include "game/analytics/public/ZAVEventsManager.h"
#include "game/core/upgrades/UpgradeItem.h"

namespace corvane::upgrades {

/// "appliance_upgrade" or "ingredient_upgrade", for the step that leads on from `fromLevel`.
void TrackUpgradeEvent(const UpgradeItem& item, int fromLevel,
                       const analytics::EventProperties& extras);

}  // namespace corvane::upgrades
