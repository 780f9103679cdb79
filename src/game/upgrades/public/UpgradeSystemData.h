#pragma once

#include "game/core/upgrades/UpgradeItem.h"
#include "game/persistence/Record.h"

namespace corvane::upgrades {

struct UpgradeSystemDetails {
    UpgradeItems upgradeItemsCollection;  ///< in the order of the shop
    FIELDS(upgradeItemsCollection)

    /// Null for an unknown id.
    engine::Shared<UpgradeItem> TryGetUpgradeItem(std::string_view id) const;
};

/// The stored upgrades of one restaurant.
struct UpgradeSystemData : persistence::SyncableData {
    engine::Shared<UpgradeSystemDetails> details;  ///< null until the restaurant is first entered
    int worldId = 0;
    int restaurantId = 0;  ///< the place within the world
    std::string postLevelUpgradeRecommendationId;
    FIELDS_WITH_BASE(SyncableData, details, worldId, restaurantId, postLevelUpgradeRecommendationId)

    UpgradeItems Items() const {
        return details ? details->upgradeItemsCollection : UpgradeItems{};
    }
    int GetTotalUpgradesCount() const;
    /// Takes names, prices and unlock levels from the restaurant's data, and keeps whatever the
    /// player has bought. `level` is the player's level there.
    void MergeWith(const std::vector<UpgradeItem>& catalogue, int level);
};

persistence::Record<UpgradeSystemData> UpgradeRecord(unsigned world, unsigned restaurant);

}  // namespace corvane::upgrades
