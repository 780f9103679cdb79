#pragma once

#include "game/persistence/remote/DataController.h"
#include "game/persistence/remote/FirebaseAsset.h"

// Remote settings of what the upgrade shop sells for money.

namespace corvane::upgrades {

struct UpgradeMartIAPDetails {
    bool iapEnabled = false;
    unsigned world = 0;
    unsigned restaurant = 0;
    std::string strikeoutSkuId;  ///< only its price is used; may be empty
    std::string skuId;
    FIELDS(iapEnabled, world, restaurant, strikeoutSkuId, skuId)
};

/// Where all upgrades can be bought at once.
class UpgradeMartIAPConfigData : public persistence::FirebaseAsset {
    ASSET(UpgradeMartIAPConfigData, FirebaseAsset, featureEnabled, iapDetails)

public:
    /// Null for a restaurant whose offer is missing or switched off.
    const UpgradeMartIAPDetails* GetIAPDetails(unsigned world, unsigned restaurant) const;
    std::vector<std::string> GetAllSkuIds() const;

    bool featureEnabled = false;
    std::vector<UpgradeMartIAPDetails> iapDetails;
};

/// Whether the upgrade recommended after a lost level can be bought for money.
class UpgradeMartRecommendedIAPConfigData : public persistence::FirebaseAsset {
    ASSET(UpgradeMartRecommendedIAPConfigData, FirebaseAsset, featureEnabled)

public:
    bool featureEnabled = false;
};

}  // namespace corvane::upgrades
