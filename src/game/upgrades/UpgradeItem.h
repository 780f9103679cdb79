#pragma once

#include "engine/Engine.h"

namespace corvane::upgrades {

ENUM(UpgradeState, Locked, Buy, InDelivery, FullyUpgraded, Preview);
ENUM(UpgradeItemType, Appliance, Ingredient);

/// One level of an item: what it costs to get there, and what it gives.
struct UpgradeItemDetails {
    int coins = 0;
    int gems = 0;
    double deliveryTime = 0;  ///< minutes
    int price = 0;
    int zivoduvTime = 0;  ///< seconds of cooking
    int capacity = 0;
    int burnTime = 0;  ///< seconds from the start of cooking; 0 never burns
    std::string androidSkuId;
    std::string iOSSkuid;
    FIELDS(coins, gems, deliveryTime, price, zivoduvTime, capacity, burnTime, androidSkuId,
           iOSSkuid)
};

/// An appliance or ingredient of one restaurant, and how far it has been upgraded.
struct UpgradeItem {
    int CurrentCapacity() const { return details.at(currentUpgrade).capacity; }
    int LastUpgradeCapacity() const { return details.at(lastUpgrade).capacity; }
    int LastUpgradePrice() const { return details.at(lastUpgrade).price; }

    std::string id;
    std::string name;
    std::string itemKey;
    std::vector<UpgradeItemDetails> details;  ///< by level
    int unlockLevel = 0;
    int currentUpgrade = 0;
    int lastUpgrade = 0;  ///< the level frozen for the game being played
    UpgradeState currentState = UpgradeState::Locked;
    std::int64_t deliveryTime = 0;  ///< arrival of the level on its way, in epoch seconds
    UpgradeItemType upgradeItemType = UpgradeItemType::Appliance;
    bool hasMaxUpgradeSeqPlayed = false;
    bool canAddToDeliveryItemList = true;
    FIELDS(id, name, itemKey, details, unlockLevel, currentUpgrade, lastUpgrade, currentState,
           deliveryTime, upgradeItemType, hasMaxUpgradeSeqPlayed, canAddToDeliveryItemList)
};

}  // namespace corvane::upgrades
