/*
 * Switches and arranges the parts of a look for one use. `UpdateFoodVisual` picks the controller,
 * which first toggles its listed objects; the layered controllers then stack the layers named by
 * the ingredients. Stacking includes inactive layers and only positions them, so each controller
 * decides how they are shown.
 */
#include "game/kitchen/looks/FoodItemVisualController.h"

#include <algorithm>

#include "game/kitchen/upgrades/ItemUpgradeable.h"
#include "game/kitchen/visuals/ObjectLists.h"

namespace corvane::kitchen {

REGISTER(FoodItemVisualController);
REGISTER(DishLayer);
REGISTER(KitchenVisualController);
REGISTER(MultipleIngredientsCalloutVisualController);

namespace {

/// Piles the layers of these ingredients on each other, and answers them.
std::vector<Ref<DishLayer>> StackLayers(Ref<GameObject> look, const IngredientNames& ingredients) {
    auto layers = look->GetComponentsInChildren<DishLayer>(true);
    std::erase_if(layers, [&](const auto& layer) {
        // Layers keep the order in which the look lists them, and an ingredient given twice still
        // yields its layer once.
        return std::ranges::count(ingredients, layer->Name()) == 0;
    });
    // Holds the summed rise of the layers already placed: rises of 10, 5 and 8 reduce y by 0, 10
    // and 15, and the last rise moves nothing.
    float height = 0;
    for (const auto& layer : layers) {
        layer->GetTransform()->SetPosition(layer->offset - Vec2(0, height));
        height += layer->rise;
    }
    return layers;
}

}  // namespace

void FoodItemVisualController::UpdateVisual(const IngredientNames&) {
    SetAllActive(foodItemComponentsToDisable, false);
    SetAllActive(foodItemComponentsToEnable, true);
}

void UpdateFoodVisual(Ref<GameObject> look, FoodItemVisualControllerType use,
                      const IngredientNames& ingredients) {
    if (!look) return;
    for (const auto& controller : look->GetComponents<FoodItemVisualController>()) {
        if (controller->Type() == use) return controller->UpdateVisual(ingredients);
    }
}

void KitchenVisualController::UpdateVisual(const IngredientNames& ingredients) {
    FoodItemVisualController::UpdateVisual(ingredients);
    for (const auto& layer : StackLayers(Object(), ingredients)) {
        // Layers already on are only moved, so a new ingredient brings in just its own. Layers
        // whose ingredient is gone are not switched off here.
        if (layer->Object()->IsActiveSelf()) continue;
        const auto usher = std::ranges::find_if(
            itemUpgradeablesList, [&](const auto& item) { return item->id == layer->Name(); });
        (usher == itemUpgradeablesList.end() ? layer->Object() : (*usher)->Object())
            ->SetActive(true);
    }
}

void MultipleIngredientsCalloutVisualController::UpdateVisual(const IngredientNames& ingredients) {
    FoodItemVisualController::UpdateVisual(ingredients);
    // All layers go off first, because `StackLayers` returns just the wanted ones and a leftover
    // would stay visible.
    for (const auto& layer : GetComponentsInChildren<DishLayer>(true)) layer->SetActive(false);
    for (const auto& layer : StackLayers(Object(), ingredients)) layer->SetActive(true);
}

}  // namespace corvane::kitchen
