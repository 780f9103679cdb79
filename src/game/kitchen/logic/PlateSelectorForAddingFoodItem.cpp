#include "game/kitchen/logic/PlateSelectorForAddingFoodItem.h"

#include "game/kitchen/entities/LockableEntity.h"
#include "game/kitchen/public/KitchenSignals.h"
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

Ref<AddToPlateLogic> PlateSelectorForAddingFoodItem::Choose(Ref<FoodItem> foodItem) {
    using persistence::DataController, persistence::SmartPlatingDataVariables;
    PlateLogics available = AvailablePlatesList(foodItem);
    if (available.size() > 1 && DataController<SmartPlatingDataVariables>::Data()->isSmartPlating) {
        available = SmartPlateSelection::Rank(foodItem->Config()->Name(), available,
                                              SmartPlateSelection::OrdersByUrgency());
    }
    return available.empty() ? nullptr : available.front();
}

Ref<Plate> PlateSelectorForAddingFoodItem::TryAddFoodItemToAnyPlate(Ref<FoodItem> foodItem) {
    const auto chosen = Choose(foodItem);
    if (!chosen || !chosen->TryAdd(foodItem->Object())) return nullptr;
    Fire(FoodDetail{foodItem});
    return chosen->GetPlate();
}

}  // namespace corvane::kitchen
