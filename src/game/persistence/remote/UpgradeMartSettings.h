#pragma once

#include "game/core/upgrades/UpgradeItem.h"
#include "game/persistence/remote/DataController.h"
#include "game/persistence/remote/FirebaseAsset.h"

// Remote settings of the upgrade shop.

namespace corvane::persistence {

/// Whether a finished upgrade shows at once, without the drone.
class InstantDeliveryDataVariable : public FirebaseAsset {
    ASSET(InstantDeliveryDataVariable, FirebaseAsset, canSkipDroneAnimation)

public:
    bool canSkipDroneAnimation = false;
};

/// The share of the coin goal that decides the recommendation after a level.
class InstantIAPRecommendationVariable : public FirebaseAsset {
    ASSET(InstantIAPRecommendationVariable, FirebaseAsset, coinsGoalThresholdPercent)

public:
    float coinsGoalThresholdPercent = 50;
};

/// Whether a purchase beyond the player's means offers a conversion instead of the store.
class UpgradeMartCurrencyConversionPopup : public FirebaseAsset {
    ASSET(UpgradeMartCurrencyConversionPopup, FirebaseAsset, showCurrencyConversionPopup)

public:
    bool showCurrencyConversionPopup = false;
};

/// The price of finishing a delivery early.
class UpgradeMartDataVariable : public FirebaseAsset {
    ASSET(UpgradeMartDataVariable, FirebaseAsset, deliveryTimeToGemRatio)

public:
    int GemsToFinish(double remainingSeconds) const;

    int deliveryTimeToGemRatio = 10;  ///< seconds per gem
};

/// What finishing this item's delivery now costs, in gems.
int GemsRequiredToUpradeNow(const upgrades::UpgradeItem& item);

/// From which level on the shop opens by itself only after a loss, and no longer after a win.
class UpgradeMartAutoPopupConditions : public FirebaseAsset {
    ASSET(UpgradeMartAutoPopupConditions, FirebaseAsset, killSwitch, worldIndex, resturantIndex,
          levelNumber)

public:
    bool killSwitch = false;  ///< true: after every level
    int worldIndex = 0;
    int resturantIndex = 0;
    int levelNumber = 0;
};

}  // namespace corvane::persistence
