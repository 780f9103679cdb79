/*
 * Finds the template that pictures a dish at the bought upgrade level of its main ingredient,
 * comparing ingredients without regard to their sequence.
 */
#include "game/kitchen/content/RestaurantAddressableData.h"

#include <algorithm>

#include "game/core/upgrades/IUpgradeItems.h"

namespace corvane::kitchen {

REGISTER(RestaurantAddressableData);
REGISTER(AllRestaurantsAddressableData);

Template<> RestaurantAddressableData::Addressable(const IngredientNames& ingredientIds) const {
    const auto isAsked = [&](const auto& id) { return std::ranges::count(ingredientIds, id) > 0; };
    for (const DishAddressableData& dish : detailsCollection) {
        if (dish.ingredients.size() != ingredientIds.size()) continue;
        if (!std::ranges::all_of(dish.ingredients, isAsked)) continue;
        const auto item = upgrades::FindUpgradeItem(dish.mainIngredientId);
        // Levels count from 0: with three references, level 2 takes the last and level 3 gives an
        // empty template.
        if (!item || item->currentUpgrade >= std::ssize(dish.assetReferences)) return {};
        return dish.assetReferences[item->currentUpgrade];
    }
    return {};
}

}  // namespace corvane::kitchen
