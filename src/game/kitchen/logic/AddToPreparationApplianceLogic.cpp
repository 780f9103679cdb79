/*
 * Puts raw food into the empty slots of an appliance. The basic variant wants an unlocked
 * appliance, a free slot and an allowed kind. The dish variant tests the matching prefab and then
 * cooks a new dish made from the items. The dispenser variant compares the food with what its next
 * free slot gives out.
 */
#include "game/kitchen/logic/AddToPreparationApplianceLogic.h"

#include "game/kitchen/entities/LockableEntity.h"
#include "game/kitchen/items/FoodItemComparer.h"

namespace corvane::kitchen {

REGISTER(AddToPreparationApplianceLogic);
REGISTER(AddDishToPreparationApplianceLogic);
REGISTER(AddToDispenserMachineLogic);

namespace {

/// The kind of an entity that has not begun to cook; empty for anything else.
Ref<FoodItemSO> RawConfigOf(Ref<GameObject> entity) {
    const auto preparable = entity->GetComponent<PreparableEntity>();
    if (!preparable || preparable->Status() != PreparationStatus::Raw) return nullptr;
    return preparable->GetFoodItem()->Config();
}

}  // namespace

bool AddToPreparationApplianceLogic::CanAdd(Ref<GameObject> entity) const {
    if (IsLocked(Object()) || !preparationAppliance->FirstEmptySlot()) return false;
    const auto config = RawConfigOf(entity);
    return config && FoodItemComparer::Contains(allowedFoodItemConfigList, config);
}

void AddToPreparationApplianceLogic::Add(Ref<GameObject> entity) {
    // CanAdd has found an empty slot, which is why the result is dereferenced without a test.
    preparationAppliance->SetPreparableEntity(*preparationAppliance->FirstEmptySlot(),
                                              entity->GetComponent<PreparableEntity>());
    AnnounceAdded(entity);
}

bool AddDishToPreparationApplianceLogic::CanAdd(Ref<GameObject> entity) const {
    const auto dish = entity->GetComponent<Dish>();
    if (!dish) return false;
    const auto valid = dishCreator->GetValidDishPrefabs(ConfigsOf(dish->foodItemList));
    // The prefab is tested in place of the assembled dish, because a copy of it is what will cook.
    // Two fitting recipes are refused like none, since creation needs exactly one.
    return valid.size() == 1 && AddToPreparationApplianceLogic::CanAdd(valid.front()->Object());
}

void AddDishToPreparationApplianceLogic::Add(Ref<GameObject> entity) {
    // A copy of the list, so changes to the old dish cannot disturb the filling of the new one.
    const FoodItems items = entity->GetComponent<Dish>()->foodItemList;
    const auto cookable = dishCreator->TryCreateDishFromFoodItemList(items, Object());
    AddToPreparationApplianceLogic::Add(cookable->Object());
}

bool AddToDispenserMachineLogic::CanAdd(Ref<GameObject> entity) const {
    const auto slot = preparationAppliance->FirstEmptySlot();
    const auto config = RawConfigOf(entity);
    // The configs are compared directly, not by name, and `allowedFoodItemConfigList` plays no
    // part.
    return slot && config &&
           preparationAppliance.As<DispenserMachine>()->DispensedBy(*slot) == config;
}

}  // namespace corvane::kitchen
