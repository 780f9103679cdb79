#pragma once

#include "game/core/kitchen/FoodItemSO.h"

namespace corvane::kitchen {

class PrefabLoader;

/// Draws ordered dishes from the same looks as the food in the kitchen. Each kitchen has one.
class FoodItemPrefabLoaderCallout : public Component {
    COMPONENT(FoodItemPrefabLoaderCallout, Component, prefabLoader, pictureSize)

public:
    /// A new picture under `parent`, centred on its origin and no larger than `pictureSize`.
    /// Empty if the kitchen has no look for these ingredients.
    Ref<GameObject> GetFoodItemPrefabInstanceForCallout(const IngredientNames& ingredients,
                                                        AnyObject parent);
    /// The sleeping original of that picture.
    Ref<GameObject> FindLook(const IngredientNames& ingredients) const;

private:
    Ref<PrefabLoader> prefabLoader;
    Vec2 pictureSize{130, 110};
};

}  // namespace corvane::kitchen
