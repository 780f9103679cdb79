#pragma once

#include "game/kitchen/items/FoodItem.h"

namespace corvane::kitchen {

/// An endless source of one kind of food.
class FoodItemTray : public Component {
    COMPONENT(FoodItemTray, Component, pfFoodItem)

public:
    Ref<FoodItemSO> FoodItemConfig() const { return pfFoodItem->Config(); }

    Ref<FoodItem> pfFoodItem;        ///< the original of what it hands out
    Ref<FoodItem> foodItemInstance;  ///< an item that was put back, and is handed out next
};

}  // namespace corvane::kitchen
