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
    int MaxLevel() const { return static_cast<int>(details.size()) - 1; }
    bool IsMaxLevel() const { return currentUpgrade >= MaxLevel(); }
    bool IsInDelivery() const { return currentState == UpgradeState::InDelivery; }
    const UpgradeItemDetails& Current() const { return details.at(currentUpgrade); }
    /// Only below the last level.
    const UpgradeItemDetails& Next() const { return details.at(currentUpgrade + 1); }
    int CurrentCapacity() const { return Current().capacity; }
    int LastUpgradeCapacity() const { return details.at(lastUpgrade).capacity; }
    int LastUpgradePrice() const { return details.at(lastUpgrade).price; }
    /// The store product that buys the next level at once.
    const std::string& GetSkuId() const { return Current().androidSkuId; }
    /// The text key of its name.
    const std::string& NameKey() const { return itemKey.empty() ? name : itemKey; }

    /// In seconds; negative once the arrival has passed.
    double TimeRemainingForDelivery() const;
    void DeleteDeliveryTimer();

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
    double timeRemainingForDelivery = 0;  ///< as of the timer's last tick
    bool IsTimerRunning = false;
    FIELDS(id, name, itemKey, details, unlockLevel, currentUpgrade, lastUpgrade, currentState,
           deliveryTime, upgradeItemType, hasMaxUpgradeSeqPlayed, canAddToDeliveryItemList,
           timeRemainingForDelivery, IsTimerRunning)

    bool isRecommended = false;
    int timerId = 0;
};

using UpgradeItems = std::vector<engine::Shared<UpgradeItem>>;

}  // namespace corvane::upgrades
