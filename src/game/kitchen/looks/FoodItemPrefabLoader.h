#pragma once

#include "game/kitchen/items/FoodItemConfigListInfo.h"
#include "game/kitchen/looks/PrefabLoader.h"

namespace corvane::kitchen {

/// Gives a food item the look of what it consists of.
class FoodItemPrefabLoader : public Component {
    COMPONENT(FoodItemPrefabLoader, Component, foodItemConfigListInfo, prefabInstantiator)

public:
    void LoadFoodItemPrefab();

private:
    void Awake() override { LoadFoodItemPrefab(); }

    Ref<FoodItemConfigListInfo> foodItemConfigListInfo;
    Ref<PrefabInstantiator> prefabInstantiator;
};

}  // namespace corvane::kitchen
