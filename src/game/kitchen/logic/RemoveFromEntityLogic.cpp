/*
 * Takes items out of appliances, plates and trays. A normal removal checks the item against the
 * removable list, then `ForceRemove` lets the subclass's `Release` forget it and fires the signal.
 * A forced removal skips the list, so it can take an item that is still cooking. The tray stays
 * outside this path, as its list is empty and its `Release` refuses: it overrides `TryRemoveFirst`
 * and fires the same signal itself.
 */
#include "game/kitchen/logic/RemoveFromEntityLogic.h"

#include <algorithm>

#include "game/core/kitchen/KitchenSignals.h"
#include "game/kitchen/entities/LockableEntity.h"

namespace corvane::kitchen {

REGISTER(RemoveFromEntityLogic);
REGISTER(RemoveFromPreparationApplianceLogic);
REGISTER(RemoveFromPlateLogic);
REGISTER(RemoveFromIngredientPlateLogic);
REGISTER(RemoveFromFoodItemTrayLogic);

bool RemoveFromEntityLogic::CanRemove(Ref<GameObject> entity) const {
    return std::ranges::count(GetRemovableEntityList(), entity) > 0;
}

Ref<GameObject> RemoveFromEntityLogic::TryRemoveFirst() {
    for (const auto& entity : GetRemovableEntityList()) {
        if (TryRemove(entity)) return entity;
    }
    return nullptr;
}

bool RemoveFromEntityLogic::ForceRemove(Ref<GameObject> entity) {
    if (!Release(entity)) return false;
    // The signal follows the release because listeners act on the new state: the dispenser filler
    // looks for an empty slot when it hears it.
    Fire(RemovedEntityFromEntityData{entity, Object()});
    return true;
}

std::vector<Ref<GameObject>> RemoveFromPreparationApplianceLogic::GetRemovableEntityList() const {
    std::vector<Ref<GameObject>> cooked;
    for (const auto& entity : preparationAppliance->PreparableEntities()) {
        if (entity->Status() == PreparationStatus::Prepared) cooked.push_back(entity->Object());
    }
    return cooked;
}

bool RemoveFromPreparationApplianceLogic::Release(Ref<GameObject> entity) {
    const auto slot = preparationAppliance->SlotOf(entity->GetComponent<PreparableEntity>());
    if (slot) preparationAppliance->SetPreparableEntity(*slot, nullptr);
    return slot.has_value();
}

std::vector<Ref<GameObject>> RemoveFromPlateLogic::GetRemovableEntityList() const {
    std::vector<Ref<GameObject>> entities;
    for (const auto& item : plate->foodItemList) entities.push_back(item->Object());
    return entities;
}

bool RemoveFromPlateLogic::Release(Ref<GameObject> entity) {
    return std::erase(plate->foodItemList, entity->GetComponent<FoodItem>()) > 0;
}

std::vector<Ref<GameObject>> RemoveFromIngredientPlateLogic::GetRemovableEntityList() const {
    auto entities = RemoveFromPlateLogic::GetRemovableEntityList();
    // Of three portions just the front one is listed, so `TryRemove` refuses the other two until
    // they have moved up.
    if (!entities.empty()) entities.resize(1);
    return entities;
}

bool RemoveFromFoodItemTrayLogic::CanRemove() const { return !IsLocked(Object()); }

Ref<GameObject> RemoveFromFoodItemTrayLogic::TryRemoveFirst() {
    if (!CanRemove()) return nullptr;
    // The exchange empties the tray, so an item that was put back is handed out once and the next
    // call makes a copy.
    Ref<FoodItem> item = std::exchange(foodItemTray->foodItemInstance, nullptr);
    if (!item) item = Instantiate(foodItemTray->pfFoodItem, this);
    item->SetActive(true);
    Fire(RemovedEntityFromEntityData{item->Object(), Object()});
    return item->Object();
}

}  // namespace corvane::kitchen
