/*
 * Searches the configured offers for the one that belongs to a restaurant, and gathers the product
 * ids of them all.
 */
#include "game/upgrades/offers/UpgradeMartIAPConfigData.h"

namespace corvane::upgrades {

REGISTER(UpgradeMartIAPConfigData);
REGISTER(UpgradeMartRecommendedIAPConfigData);

const UpgradeMartIAPDetails* UpgradeMartIAPConfigData::GetIAPDetails(unsigned world,
                                                                     unsigned restaurant) const {
    for (const auto& offer : iapDetails) {
        if (offer.world != world || offer.restaurant != restaurant) continue;
        // The first entry for a restaurant settles the answer, even if a later one is enabled. The
        // pointer leads into iapDetails and lasts only while that list is unchanged.
        return offer.iapEnabled ? &offer : nullptr;
    }
    return nullptr;
}

std::vector<std::string> UpgradeMartIAPConfigData::GetAllSkuIds() const {
    std::vector<std::string> ids;
    for (const auto& offer : iapDetails) {
        for (const std::string& id : {offer.strikeoutSkuId, offer.skuId}) {
            if (std::ranges::count(ids, id) == 0) ids.push_back(id);
        }
    }
    return ids;
}

}  // namespace corvane::upgrades
