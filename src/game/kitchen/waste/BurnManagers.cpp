/*
 * Deals with burnt and wasted food. Two of the components wait for a request signal and then go
 * through the appliances below their own object, one removing burnt items and the other restarting
 * the burning of cooked ones. The third changes nothing in the kitchen: when food burns or is
 * trashed, it asks the plate selector above it for a plate that could have taken the food, and
 * announces that plate.
 */
#include "game/kitchen/waste/BurnManagers.h"

#include "game/kitchen/logic/PlateSelectorForAddingFoodItem.h"
#include "game/kitchen/logic/RemoveFromEntityLogic.h"

namespace corvane::kitchen {

REGISTER(RemoveAllBurntItemsManager);
REGISTER(ResetBurnTimersManager);
REGISTER(CheckBurnOrTrashPlate);

void RemoveAllBurntItemsManager::OnEnable() {
    Subscribe<RemoveBurntItemsSignal>(&RemoveAllBurntItemsManager::OnRemoveAllBurntItems);
}

void RemoveAllBurntItemsManager::OnRemoveAllBurntItems() {
    for (const auto& logic : GetComponentsInChildren<RemoveFromPreparationApplianceLogic>()) {
        for (const auto& entity : logic->GetAppliance()->PreparableEntities()) {
            if (entity->Status() != PreparationStatus::Ruined) continue;
            // Taken out of its appliance before it is destroyed, so that the slot does not go on
            // holding an item whose object is gone.
            logic->ForceRemove(entity->Object());
            Destroy(entity->Object());
        }
    }
}

void ResetBurnTimersManager::OnEnable() {
    Subscribe<ResetBurnTimersSignal>(&ResetBurnTimersManager::OnResetBurnTimers);
}

void ResetBurnTimersManager::OnResetBurnTimers() {
    for (const auto& appliance : GetComponentsInChildren<PreparationAppliance>()) {
        for (const auto& entity : appliance->PreparableEntities()) {
            // Food that is still cooking keeps its progress, and burnt food stays burnt.
            if (entity->Status() == PreparationStatus::Prepared && entity->canRuin) {
                // Back to preparationTime and not to zero, so the food stays cooked and only its
                // burning starts anew.
                entity->ResetTimer(entity->preparationTime);
            }
        }
    }
}

void CheckBurnOrTrashPlate::OnEnable() {
    Subscribe(&CheckBurnOrTrashPlate::OnRuined);
    Subscribe(&CheckBurnOrTrashPlate::OnTrashed);
}

void CheckBurnOrTrashPlate::OnRuined(const PreparationRuinedSignal& signal) {
    ReportPlateFor(signal.preparableEntity->GetFoodItem());
}

void CheckBurnOrTrashPlate::OnTrashed(const TrashingSignal& signal) {
    // Trashed objects that are not food are passed over.
    if (const auto item = signal.gameObject->GetComponent<FoodItem>()) ReportPlateFor(item);
}

void CheckBurnOrTrashPlate::ReportPlateFor(Ref<FoodItem> item) {
    const auto selector = GetComponentInParent<PlateSelectorForAddingFoodItem>();
    // If no plate could have taken the food, nothing is announced.
    if (const auto plate = selector->CanAddFoodItemToAnyPlate(item))
        Fire(WastedFoodPlateSignal{plate->id});
}

}  // namespace corvane::kitchen
