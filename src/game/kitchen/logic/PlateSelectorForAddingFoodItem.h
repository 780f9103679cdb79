#pragma once

#include "game/kitchen/logic/SmartPlateSelection.h"

namespace corvane::kitchen {

/// Chooses which of the kitchen's plates an item goes to.
class PlateSelectorForAddingFoodItem : public Component {
    COMPONENT(PlateSelectorForAddingFoodItem, Component, addToPlateLogicList)

public:
    /// The plates that would take the item, in the kitchen's order.
    PlateLogics AvailablePlatesList(Ref<FoodItem> foodItem);
    /// The first of them; empty if there is none.
    Ref<Plate> CanAddFoodItemToAnyPlate(Ref<FoodItem> foodItem);
    /// The plate that the item would go to now.
    Ref<AddToPlateLogic> Choose(Ref<FoodItem> foodItem);
    /// The plates that would take the item, best first; `isSmart` tells whether they are ranked.
    PlateLogics Ranked(Ref<FoodItem> foodItem, bool& isSmart);
    /// The plate that took it; empty if none did.
    Ref<Plate> TryAddFoodItemToAnyPlate(Ref<FoodItem> foodItem);

private:
    PlateLogics addToPlateLogicList;
    bool isInitialized = false;
};

}  // namespace corvane::kitchen
