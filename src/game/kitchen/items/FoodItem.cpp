/*
 * Registers the food components and lists the configs behind a list of items. The result has one
 * config per item in the same order, duplicates included, so recipes can read it.
 */
#include "game/kitchen/items/FoodItem.h"

#include <algorithm>

namespace corvane::kitchen {

REGISTER(FoodItem);
REGISTER(Ingredient);
REGISTER(SideDish);
REGISTER(Beverage);
REGISTER(Dish);

FoodItemConfigs ConfigsOf(const FoodItems& items) {
    FoodItemConfigs configs;
    for (const auto& item : items) configs.push_back(item->Config());
    return configs;
}

bool Dish::IsIngredientPartOfDish(std::string_view ingredient) const {
    return std::ranges::any_of(
        foodItemList, [&](const auto& item) { return item->Config()->Name() == ingredient; });
}

}  // namespace corvane::kitchen
