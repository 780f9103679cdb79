// What the developer panel may do to the upgrade mart: put the current restaurant's kitchen back
// as it first came.

#include "game/core/debug/DebugProgress.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/upgrades/public/UpgradeSystemData.h"

namespace corvane::upgrades {
namespace {

// The restaurant's items are made afresh in their starting state when it is next entered.
const debug::ProgressReset reset({.name = "UpgradeMart", .label = "Upgrades here", .reset = [] {
                                      using level::LevelProgressManager;
                                      const unsigned world =
                                          LevelProgressManager::GetCurrentWorld();
                                      const unsigned restaurant =
                                          LevelProgressManager::GetCurrentRestaurant();
                                      UpgradeSystemData fresh;
                                      fresh.worldId = world;
                                      fresh.restaurantId = restaurant;
                                      UpgradeRecord(world, restaurant).Set(fresh);
                                  }});

}  // namespace
}  // namespace corvane::upgrades
