/*
 * Finds a restaurant's kitchen template by a linear search on its id. If an id is listed twice,
 * the first entry wins.
 */
#include "game/core/kitchen/RestaurantKitchenPrefabScriptableObject.h"

#include <algorithm>

namespace corvane::kitchen {

REGISTER(RestaurantKitchenPrefabScriptableObject);

Template<> RestaurantKitchenPrefabScriptableObject::GetPrefab(std::string_view id) const {
    const auto found = std::ranges::find(restaurants, id, &RestaurantPrefabDetails::id);
    return found == restaurants.end() ? Template<>() : found->prefab;
}

}  // namespace corvane::kitchen
