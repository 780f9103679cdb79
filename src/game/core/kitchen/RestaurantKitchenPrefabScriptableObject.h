#pragma once

#include "engine/Engine.h"

namespace corvane::kitchen {

struct RestaurantPrefabDetails {
    std::string id;  ///< "W1R2" is the second restaurant of the first world
    Template<> prefab;
    FIELDS(id, prefab)
};

/// The kitchen template of each restaurant.
class RestaurantKitchenPrefabScriptableObject : public Asset {
    ASSET(RestaurantKitchenPrefabScriptableObject, Asset, restaurants)

public:
    /// Empty for a restaurant without a kitchen.
    Template<> GetPrefab(std::string_view id) const;

    std::vector<RestaurantPrefabDetails> restaurants;
};

}  // namespace corvane::kitchen
