// What the developer panel may do to the upgrade mart: put the current restaurant's kitchen back
// as it first came.

#include "game/core/debug/DebugProgress.h"
#include "game/core/level/Levels.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/upgrades/public/UpgradeSystemData.h"

namespace corvane::upgrades {
namespace {

/// The restaurant's ingredients and appliances as its level data brings them, none bought.
void ResetCurrentRestaurant() {
    using level::LevelProgressManager;
    const unsigned world = LevelProgressManager::GetCurrentWorld();
    const unsigned restaurant = LevelProgressManager::GetCurrentRestaurant();
    UpgradeSystemData fresh;
    fresh.details = MakeShared<UpgradeSystemDetails>();
    for (const UpgradeItem& item : level::Levels().UpgradeItemsData())
        fresh.details->upgradeItemsCollection.push_back(MakeShared<UpgradeItem>(item));
    fresh.worldId = static_cast<int>(world);
    fresh.restaurantId = static_cast<int>(restaurant);
    UpgradeRecord(world, restaurant).Set(fresh);
}

const debug::ProgressReset reset({.name = "UpgradeMart",
                                  .label = "Upgrades here",
                                  .reset = &ResetCurrentRestaurant});

}  // namespace
}  // namespace corvane::upgrades
