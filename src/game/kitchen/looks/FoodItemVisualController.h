#pragma once

#include "game/core/kitchen/FoodItemSO.h"

namespace corvane::kitchen {

class ItemUpgradeable;

ENUM(FoodItemVisualControllerType, Kitchen, Callout, Moving);

/// Adapts a look to one use: in the kitchen, in an order bubble, or in flight.
class FoodItemVisualController : public Component {
    COMPONENT(FoodItemVisualController, Component, Named("use", foodItemVisualControllerType),
              Named("toDisable", foodItemComponentsToDisable),
              Named("toEnable", foodItemComponentsToEnable))

public:
    FoodItemVisualControllerType Type() const { return foodItemVisualControllerType; }
    virtual void UpdateVisual(const IngredientNames& ingredients);

private:
    FoodItemVisualControllerType foodItemVisualControllerType =
        FoodItemVisualControllerType::Kitchen;
    std::vector<Ref<GameObject>> foodItemComponentsToDisable;
    std::vector<Ref<GameObject>> foodItemComponentsToEnable;
};

/// Updates a look through its first controller for that use, if it has one.
void UpdateFoodVisual(Ref<GameObject> look, FoodItemVisualControllerType use,
                      const IngredientNames& ingredients = {});

/// One part of a layered look, on an object named after its ingredient. Each shown layer lifts the
/// ones after it by its `rise`.
class DishLayer : public Component {
    COMPONENT(DishLayer, Component, offset, rise)

public:
    Vec2 offset{0, 0};
    float rise = 0;
};

/// Shows the layers of a dish's ingredients as they are added. An ingredient with an
/// `ItemUpgradeable` is brought in by that instead.
class KitchenVisualController : public FoodItemVisualController {
    COMPONENT(KitchenVisualController, FoodItemVisualController, itemUpgradeablesList)
    void UpdateVisual(const IngredientNames& ingredients) override;

    std::vector<Ref<ItemUpgradeable>> itemUpgradeablesList;
};

/// Shows exactly the layers of an order's ingredients.
class MultipleIngredientsCalloutVisualController : public FoodItemVisualController {
    COMPONENT(MultipleIngredientsCalloutVisualController, FoodItemVisualController)
    void UpdateVisual(const IngredientNames& ingredients) override;
};

}  // namespace corvane::kitchen
