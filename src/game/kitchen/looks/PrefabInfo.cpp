/*
 * Decides whether one look suits the state of a thing, one condition at a time. IsValid sends each
 * condition to its own test, and a list left empty passes. Ingredients, capacity, status and tags
 * are compared with the caller's input, while the upgrade test ignores it and reads the current
 * upgrade items.
 */
#include "game/kitchen/looks/PrefabInfo.h"

#include <algorithm>

#include "game/core/upgrades/IUpgradeItems.h"
#include "game/kitchen/items/FoodItemComparer.h"

namespace corvane::kitchen {

REGISTER(PrefabInfo);

namespace {

template <class T>
bool IsEmptyOrHolds(const std::vector<T>& list, T value) {
    return list.empty() || std::ranges::count(list, value) > 0;
}

}  // namespace

bool PrefabInfo::IsValid(PrefabInfoType condition, const PrefabLoadInput& input) const {
    switch (condition) {
        case PrefabInfoType::Ingredient: return FitsIngredients(input);
        case PrefabInfoType::Capacity: return IsEmptyOrHolds(capacityList, input.capacity);
        case PrefabInfoType::PreparationStatus:
            return IsEmptyOrHolds(preparationStatusList, input.preparationStatus);
        case PrefabInfoType::Upgrade: return FitsUpgrade();
        case PrefabInfoType::Tag:
            // A missing tag list in the input fails here, but only once this look names tags of
            // its own.
            return entityTagList.empty() ||
                   (input.entityTagList &&
                    Covers(NamesOf(entityTagList), NamesOf(*input.entityTagList)));
    }
    return false;
}

bool PrefabInfo::FitsIngredients(const PrefabLoadInput& input) const {
    if (ingredientList.empty()) return true;
    if (!input.ingredientList) return false;
    return matchList ? AreSameIngredients(NamesOf(ingredientList), *input.ingredientList)
                     : Covers(NamesOf(ingredientList), *input.ingredientList);
}

bool PrefabInfo::FitsUpgrade() const {
    // With no id, or no upgrade items at hand, the condition holds; an id that is not found fails
    // below.
    if (upgradeId.empty() || !upgrades::IUpgradeItems::Current()) return true;
    const auto item = upgrades::FindUpgradeItem(upgradeId);
    // An empty upgradeList matches no level, unlike the other lists.
    return item && std::ranges::count(upgradeList, item->lastUpgrade) > 0;
}

}  // namespace corvane::kitchen
