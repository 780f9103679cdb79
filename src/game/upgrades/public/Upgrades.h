#pragma once

#include <string_view>

#include "game/upgrades/public/UpgradeItem.h"

namespace corvane::upgrades {

/// The current restaurant's items, in the order of the shop.
UpgradeItems CurrentUpgradeItems();
/// The items on their way, of every open restaurant.
UpgradeItems UpgradesInDelivery();
/// Some item of the current restaurant has a level left to buy.
bool IsAnyUpgradeLeft();
/// All items of the current restaurant, or all but one, are at their last level.
bool AreAllUpgradesDone();
/// Brings a running delivery forward.
void ReduceDeliveryTime(std::string_view id, double seconds);
/// Has the drone show the item's delivery; an item is listed once.
void ShowDelivery(const Shared<UpgradeItem>& item);
/// Forgets the item recommended after the last level.
void ForgetPostLevelRecommendation();

}  // namespace corvane::upgrades
