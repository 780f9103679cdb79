/*
 * Registers the food assets and lists the names of given configs, keeping their order and any
 * duplicates.
 */
#include "game/core/kitchen/FoodItemSO.h"

namespace corvane::kitchen {

REGISTER(FoodItemSO);
REGISTER(IngredientSO);
REGISTER(SideDishSO);
REGISTER(BeverageSO);
REGISTER(DishSO);

IngredientNames NamesOf(const FoodItemConfigs& configs) {
    IngredientNames names;
    for (const auto& config : configs) names.push_back(config->Name());
    return names;
}

}  // namespace corvane::kitchen
