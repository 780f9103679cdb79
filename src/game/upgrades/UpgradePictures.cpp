/*
 * Finds the sprite for an upgrade at its present level, and adds a content rule that checks the
 * live world data against the picture catalogues. Both rely on BasePicture, which searches the
 * loaded catalogues by item id.
 */
#include "game/upgrades/public/UpgradePictures.h"

#include <set>

#include "game/persistence/level/ServedStreets.h"
#include "game/persistence/sync/WorldRestaurantDataSync.h"

namespace corvane::upgrades {

REGISTER(UpgradePictures);

namespace {

// The first entry with the id wins; an empty reference means that no catalogue has it.
Ref<Sprite> BasePicture(std::string_view id) {
    for (const auto& catalogue : Resources::LoadAll<UpgradePictures>()) {
        for (const UpgradeItemData& entry : catalogue->upgradeItemData) {
            if (entry.id == id) return entry.art;
        }
    }
    return {};
}

void CheckItem(ContentReport& report, const level::StreetItem& item, std::set<std::string>& ids) {
    // Entries with a non-zero value skip both checks below.
    if (item.Upgradeable != 0) return;
    report.Require(ids.insert(item.id).second, "two upgrades have the id " + item.id);
    report.Require(static_cast<bool>(BasePicture(item.id)),
                   "no picture for the upgrade " + item.id);
}

const ContentRule itemsRule(
    [](ContentReport& report) {
        // One set for all worlds and for both ingredients and appliances, so an id may not be
        // repeated anywhere among them.
        std::set<std::string> ids;
        const auto table = persistence::WorldRestaurantDataSync::LiveOpsData();
        for (const auto& world : table->worlds) {
            for (int place = 1; place <= world.RestaurantsCount(); ++place) {
                const auto street =
                    persistence::ServedStreet(world.WorldId, static_cast<unsigned>(place));
                if (!street) {
                    report.Error(Format("there are no levels for W{0}R{1}", world.WorldId, place));
                    // Carries on after a missing street, so one run reports the other faults too.
                    continue;
                }
                for (const auto& item : street->streetIngredientCodes) CheckItem(report, item, ids);
                for (const auto& item : street->appliances) CheckItem(report, item, ids);
            }
        }
    },
    {"WorldData"});

}  // namespace

Ref<Sprite> UpgradePictures::Of(const UpgradeItem& item) {
    const Ref<Sprite> base = BasePicture(item.id);
    if (!base) return {};
    // An item in delivery already shows the level on its way. At level 2 in delivery this tries
    // the sprites ending in "-3", "-2" and "-1", then falls back to the base picture.
    for (int level = item.currentUpgrade + (item.IsInDelivery() ? 1 : 0); level > 0; --level) {
        const auto sprite = Resources::Load<Sprite>(Format("{0}-{1}", base->Path(), level));
        if (sprite) return sprite;
    }
    return base;
}

}  // namespace corvane::upgrades
