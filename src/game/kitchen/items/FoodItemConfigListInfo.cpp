/*
 * Registers the components that report an entity's food; their logic is in the header.
 */
#include "game/kitchen/items/FoodItemConfigListInfo.h"

namespace corvane::kitchen {

REGISTER(FoodItemConfigListInfo);
REGISTER(SingleIngredientFoodItemConfigListInfo);
REGISTER(MultipleIngredientFoodItemConfigListInfo);
REGISTER(DishFoodItemConfigListInfo);

}  // namespace corvane::kitchen
