/*
 * Lets a caller ask an entity for its food without knowing whether that is a single item, a
 * plate's content or a dish's parts. Each subclass supplies just the item list, read from the
 * object it refers to at the time of the call. The base class derives the names from that list, so
 * both answers agree.
 */
#pragma once

#include "game/kitchen/entities/Plate.h"

namespace corvane::kitchen {

/// Tells other components which food items an entity stands for.
class FoodItemConfigListInfo : public Component {
    COMPONENT(FoodItemConfigListInfo, Component)

public:
    virtual FoodItems GetFoodItemList() const = 0;
    // Goes by the config of each listed item, so a dish lying on a plate is represented by its own
    // config and not by its parts.
    IngredientNames GetFoodItemIngredientList() const {
        return NamesOf(ConfigsOf(GetFoodItemList()));
    }
};

class SingleIngredientFoodItemConfigListInfo : public FoodItemConfigListInfo {
    COMPONENT(SingleIngredientFoodItemConfigListInfo, FoodItemConfigListInfo, foodItem)
    FoodItems GetFoodItemList() const override { return {foodItem}; }

    Ref<FoodItem> foodItem;
};

class MultipleIngredientFoodItemConfigListInfo : public FoodItemConfigListInfo {
    COMPONENT(MultipleIngredientFoodItemConfigListInfo, FoodItemConfigListInfo, plate)
    FoodItems GetFoodItemList() const override { return plate->foodItemList; }

    Ref<Plate> plate;
};

class DishFoodItemConfigListInfo : public FoodItemConfigListInfo {
    COMPONENT(DishFoodItemConfigListInfo, FoodItemConfigListInfo, dish)
    FoodItems GetFoodItemList() const override { return dish->foodItemList; }

    Ref<Dish> dish;
};

}  // namespace corvane::kitchen
