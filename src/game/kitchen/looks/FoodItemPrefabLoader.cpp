/*
 * Puts the item's ingredients and tags into the instantiator's input, then has it make the
 * matching look and adapts that for the kitchen.
 */
#include "game/kitchen/looks/FoodItemPrefabLoader.h"

#include "game/kitchen/looks/FoodItemVisualController.h"

namespace corvane::kitchen {

REGISTER(FoodItemPrefabLoader);

void FoodItemPrefabLoader::LoadFoodItemPrefab() {
    const IngredientNames ingredients = foodItemConfigListInfo->GetFoodItemIngredientList();
    if (ingredients.empty()) return;
    PrefabLoadInput& input = prefabInstantiator->prefabLoadInput;
    input.ingredientList = ingredients;
    // Without tags of its own, the item uses those already in the input.
    if (const auto tags = TagsOf(Object())) input.entityTagList = tags;
    UpdateFoodVisual(prefabInstantiator->InstantiateValidPrefab(),
                     FoodItemVisualControllerType::Kitchen, ingredients);
}

}  // namespace corvane::kitchen
