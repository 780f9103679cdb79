#pragma once

#include <functional>

#include "game/kitchen/entities/TaggedEntity.h"
#include "game/kitchen/items/FoodItem.h"

namespace corvane::kitchen {

/// Turns loose items into a dish as soon as exactly one recipe fits them. Its children are the
/// sleeping originals of the dishes it can make, in order of priority.
class DishCreator : public Component {
    COMPONENT(DishCreator, Component)

public:
    /// The originals of the dishes that these items are, or could still become.
    std::vector<Ref<Dish>> GetValidDishPrefabs(const FoodItemConfigs& items) const;
    /// Whether one of those originals passes `test`. It stops at the first, and lists nothing:
    /// the kitchen asks this for every sequence in which an order could be plated.
    bool AnyValidDishPrefab(const FoodItemConfigs& items,
                            const std::function<bool(const Ref<Dish>&)>& test) const;
    /// Makes the dish on `place`, with its tags, and moves the items into it. Empty, with nothing
    /// changed, unless exactly one recipe fits.
    Ref<Dish> TryCreateDishFromFoodItemList(const FoodItems& items, Ref<GameObject> place) const;

private:
    void Check(ContentReport& report) override;
};

}  // namespace corvane::kitchen
