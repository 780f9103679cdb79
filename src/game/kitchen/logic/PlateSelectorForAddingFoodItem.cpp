#include "game/kitchen/logic/PlateSelectorForAddingFoodItem.h"

#include "game/core/kitchen/KitchenSignals.h"
#include "game/kitchen/entities/LockableEntity.h"
#include "game/persistence/remote/DataController.h"
#include "game/persistence/remote/LevelSettings.h"

namespace corvane::kitchen {

REGISTER(PlateSelectorForAddingFoodItem);

PlateLogics PlateSelectorForAddingFoodItem::AvailablePlatesList(Ref<FoodItem> foodItem) {
    if (!std::exchange(isInitialized, true)) {
        std::erase_if(addToPlateLogicList,
                      [](const auto& logic) { return IsLocked(logic->Object()); });
    }
    PlateLogics available = addToPlateLogicList;
    std::erase_if(available, [&](const auto& logic) { return !logic->CanAdd(foodItem->Object()); });
    return available;
}

Ref<Plate> PlateSelectorForAddingFoodItem::CanAddFoodItemToAnyPlate(Ref<FoodItem> foodItem) {
    const PlateLogics available = AvailablePlatesList(foodItem);
    return available.empty() ? nullptr : available.front()->GetPlate();
}

PlateLogics PlateSelectorForAddingFoodItem::Ranked(Ref<FoodItem> foodItem, bool& isSmart) {
    using persistence::DataController, persistence::SmartPlatingDataVariables;
    PlateLogics available = AvailablePlatesList(foodItem);
    isSmart = DataController<SmartPlatingDataVariables>::Data()->isSmartPlating;
    if (!isSmart) return available;
    const std::vector<IngredientNames> orders = SmartPlateSelection::OrdersByUrgency();
    // With no order waiting there is nothing to plate for, and the default rule applies.
    isSmart = !orders.empty();
    if (available.size() > 1 && isSmart) {
        available = SmartPlateSelection::Rank(foodItem->Config()->Name(), available, orders);
    }
    return available;
}

Ref<AddToPlateLogic> PlateSelectorForAddingFoodItem::Choose(Ref<FoodItem> foodItem) {
    bool isSmart = false;
    const PlateLogics ranked = Ranked(foodItem, isSmart);
    return ranked.empty() ? nullptr : ranked.front();
}

// Smart plating offers the item to every plate in rank, until one takes it; otherwise, and while no
// customer waits for an order, only the first plate that would take it is asked.
Ref<Plate> PlateSelectorForAddingFoodItem::TryAddFoodItemToAnyPlate(Ref<FoodItem> foodItem) {
    bool isSmart = false;
    const PlateLogics ranked = Ranked(foodItem, isSmart);
    const std::size_t asked = isSmart ? ranked.size() : std::min<std::size_t>(ranked.size(), 1);
    for (std::size_t rank = 0; rank < asked; ++rank) {
        if (!ranked[rank]->TryAdd(foodItem->Object())) continue;
        Fire(FoodDetail{foodItem});
        return ranked[rank]->GetPlate();
    }
    return nullptr;
}

}  // namespace corvane::kitchen
