#pragma once

#include "game/core/kitchen/FoodItemSO.h"

namespace corvane::kitchen {

/// The templates of one dish, by the upgrade level of its main ingredient.
struct DishAddressableData {
    IngredientNames ingredients;
    std::string mainIngredientId;
    std::vector<Template<>> assetReferences;
    FIELDS(ingredients, mainIngredientId, assetReferences)
};

/// The dish templates of one restaurant, for pictures of dishes where no kitchen is loaded.
class RestaurantAddressableData : public Asset {
    ASSET(RestaurantAddressableData, Asset, worldId, restaurantId, restaurantIndex,
          detailsCollection)

public:
    /// At the level that the player has bought; empty if there is none.
    Template<> Addressable(const IngredientNames& ingredientIds) const;

    int worldId = 0;
    int restaurantId = 0;
    int restaurantIndex = 0;
    std::vector<DishAddressableData> detailsCollection;
};

class AllRestaurantsAddressableData : public Asset {
    ASSET(AllRestaurantsAddressableData, Asset, restaurantAddressableDataCollection)

public:
    std::vector<Ref<RestaurantAddressableData>> restaurantAddressableDataCollection;
};

}  // namespace corvane::kitchen
