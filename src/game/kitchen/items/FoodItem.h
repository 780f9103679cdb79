#pragma once

#include "game/core/kitchen/FoodItemSO.h"

namespace corvane::kitchen {

/// One piece of food in the kitchen.
class FoodItem : public Component {
    COMPONENT(FoodItem, Component, config)

public:
    Ref<FoodItemSO> Config() const { return config; }
    FoodItemType Type() const { return config->Type(); }
    /// What a customer would be handed: this item's name, or the names of a dish's items.
    virtual IngredientNames Ingredients() const { return {config->Name()}; }

protected:
    FoodItem() = default;

private:
    Ref<FoodItemSO> config;
};

using FoodItems = std::vector<Ref<FoodItem>>;

FoodItemConfigs ConfigsOf(const FoodItems& items);

class Ingredient : public FoodItem {
    COMPONENT(Ingredient, FoodItem)
};

class SideDish : public FoodItem {
    COMPONENT(SideDish, FoodItem)
};

class Beverage : public FoodItem {
    COMPONENT(Beverage, FoodItem)
};

/// Food assembled from other items.
class Dish : public FoodItem {
    COMPONENT(Dish, FoodItem)

public:
    IngredientNames Ingredients() const override { return NamesOf(ConfigsOf(foodItemList)); }
    /// Letter case counts.
    bool IsIngredientPartOfDish(std::string_view ingredient) const;

    FoodItems foodItemList;  ///< in the order they were added
};

}  // namespace corvane::kitchen
