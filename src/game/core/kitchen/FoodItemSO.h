#pragma once

#include "engine/Engine.h"

namespace corvane::kitchen {

ENUM(FoodItemType, Ingredient, SideDish, Beverage, Dish, Default = 2147483647);

/// A kind of food. The asset's name is its identity: orders and upgrades use the same name.
class FoodItemSO : public Asset {
    ASSET(FoodItemSO, Asset)

public:
    virtual FoodItemType Type() const = 0;
};

using FoodItemConfigs = std::vector<Ref<FoodItemSO>>;
/// The names of some kinds of food, such as those of one ordered dish.
using IngredientNames = std::vector<std::string>;

IngredientNames NamesOf(const FoodItemConfigs& configs);

class IngredientSO : public FoodItemSO {
    ASSET(IngredientSO, FoodItemSO)
    FoodItemType Type() const override { return FoodItemType::Ingredient; }
};

class SideDishSO : public FoodItemSO {
    ASSET(SideDishSO, FoodItemSO)
    FoodItemType Type() const override { return FoodItemType::SideDish; }
};

class BeverageSO : public FoodItemSO {
    ASSET(BeverageSO, FoodItemSO)
    FoodItemType Type() const override { return FoodItemType::Beverage; }
};

class DishSO : public FoodItemSO {
    ASSET(DishSO, FoodItemSO)
    FoodItemType Type() const override { return FoodItemType::Dish; }
};

/// Draws the kitchen's look of these ingredients for a customer's bubble, under `parent`; nothing
/// where the level has no looks for bubbles or none for these.
void DrawCalloutFood(const IngredientNames& ingredients, AnyObject parent);

}  // namespace corvane::kitchen
