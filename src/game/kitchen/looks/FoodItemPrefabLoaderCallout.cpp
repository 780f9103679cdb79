/*
 * Builds the picture of an ordered dish: it copies the matching look under a new object, adapts,
 * measures and fits it, and hands the finished picture to the parent last.
 */
#include "game/kitchen/looks/FoodItemPrefabLoaderCallout.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "game/kitchen/looks/FoodItemVisualController.h"
#include "game/kitchen/looks/PrefabLoader.h"

namespace corvane::kitchen {

REGISTER(FoodItemPrefabLoaderCallout);

namespace {

Rect WorldBoundsOf(Ref<GameObject> look) {
    // It starts without a value, so that the union covers the sprites alone and not a default
    // rectangle as well.
    std::optional<Rect> bounds;
    for (const auto& part : look->GetComponentsInChildren<SpriteRenderer>()) {
        const Rect box = part->GetTransform()->WorldMatrix().Bounds(part->LocalBounds());
        bounds = bounds ? bounds->Union(box) : box;
    }
    return bounds.value_or(Rect());
}

}  // namespace

Ref<GameObject> FoodItemPrefabLoaderCallout::GetFoodItemPrefabInstanceForCallout(
    const IngredientNames& ingredients, AnyObject parent) {
    const auto prefab = FindLook(ingredients);
    if (!prefab) return nullptr;
    // It is measured at the scene's origin, where it is awake even if the bubble is hidden.
    const auto picture = GameObject::Create("dishPicture");
    const auto look = Instantiate(prefab, picture);
    // This comes before the measuring because it can move parts and switch them on or off.
    UpdateFoodVisual(look, FoodItemVisualControllerType::Callout, ingredients);

    const Rect bounds = WorldBoundsOf(look);
    // The 1 keeps small looks at their own size. At the default picture size, a look of 260 by 110
    // gets the smallest of 1, 0.5 and 1, so it is halved.
    const float fit = std::min({1.f, pictureSize.x / bounds.width, pictureSize.y / bounds.height});
    const auto transform = look->GetTransform();
    transform->SetScale(transform->Scale() * fit);
    // Scaling happens about the look's own position, so its distance to the centre shrinks too:
    // with x at 10, the centre at 30 and a fit of 0.5, x becomes -10 and the centre lands on 0.
    transform->SetPosition((transform->Position() - bounds.Center()) * fit);
    picture->SetParent(parent);
    return picture;
}

Ref<GameObject> FoodItemPrefabLoaderCallout::FindLook(const IngredientNames& ingredients) const {
    // A copy, so that the search leaves the loader's own input as it was.
    PrefabLoadInput input = prefabLoader->prefabLoadInput;
    input.ingredientList = ingredients;
    return prefabLoader->GetValidPrefab(input);
}

void DrawCalloutFood(const IngredientNames& ingredients, AnyObject parent) {
    if (const auto loader = FindObjectOfType<FoodItemPrefabLoaderCallout>())
        loader->GetFoodItemPrefabInstanceForCallout(ingredients, parent);
}

}  // namespace corvane::kitchen
