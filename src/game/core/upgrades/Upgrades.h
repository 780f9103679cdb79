#pragma once

#include <string>
#include <string_view>

#include "game/core/upgrades/UpgradeItem.h"

namespace corvane::upgrades {

/// A perk that shortens the deliveries that start while it is registered.
class IUpgradeDeliveryTimeReducer {
public:
    virtual ~IUpgradeDeliveryTimeReducer() = default;
    virtual std::string Feature() const = 0;
    virtual float ReducePercentage() const = 0;
};

/// Registers a perk; one that a feature already has is replaced, so that it never counts twice.
void AddDeliveryTimeReducer(Shared<IUpgradeDeliveryTimeReducer> reducer);
/// Drops the perks of that feature.
void RemoveDeliveryTimeReducer(std::string_view feature);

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
