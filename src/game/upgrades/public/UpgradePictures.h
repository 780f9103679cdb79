#pragma once

#include "engine/render/Sprite.h"
#include "game/core/Core.h"
#include "game/core/upgrades/UpgradeItem.h"

namespace corvane::upgrades {

struct UpgradeItemData {
    std::string id;
    Ref<Sprite> art;  ///< level 0; levels 1 and 2 are "art-1" and "art-2" where those are drawn
    FIELDS(id, art)
};

/// What the shop shows for the items of one restaurant.
class UpgradePictures : public Asset {
    ASSET(UpgradePictures, Asset, upgradeItemData)

public:
    /// The item at its level, or at the level on its way; empty for an item of no catalogue.
    static Ref<Sprite> Of(const UpgradeItem& item);

    std::vector<UpgradeItemData> upgradeItemData;
};

}  // namespace corvane::upgrades
