/*
 * Moves food between slot fillers, cooking appliances and plates when an appliance is tapped or
 * gets the trash gesture. The shared base class throws out ruined food and plates single entities,
 * while the subclasses decide when to fill, start or empty. What the appliance holds is reached
 * through `removeFromPreparationApplianceLogic`, so filling and emptying work on the same
 * contents. `BurnableEntityInteractionLogicHandler` plates nothing itself: it fires a signal for
 * each entity.
 */
#include "game/kitchen/input/ApplianceHandlers.h"

#include <algorithm>
#include <ranges>

#include "game/kitchen/entities/LockableEntity.h"
#include "game/kitchen/logic/PlateSelectorForAddingFoodItem.h"
#include "game/kitchen/waste/TrashManager.h"

namespace corvane::kitchen {

REGISTER(BurningApplianceInteractionLogicHandler);
REGISTER(GriddleInteractionLogicHandler);
REGISTER(OvenInteractionLogicHandler);
REGISTER(BurnableEntityInteractionLogicHandler);
REGISTER(BurnableOvenInteractionLogicHandler);
REGISTER(FridgeInteractionLogicHandler);
REGISTER(FoodMakerInteractionLogicHandler);

void BurningApplianceInteractionLogicHandler::OnTrashGesture() {
    const auto entities = removeFromPreparationApplianceLogic->GetAppliance()->PreparableEntities();
    for (const auto& entity : entities | std::views::reverse) {
        // Food in any other state stays in. With ruined, cooked, ruined, the third goes first,
        // then the first.
        if (entity->Status() != PreparationStatus::Ruined) continue;
        TrashManager::Instance()->TrashFrom(*removeFromPreparationApplianceLogic, entity->Object());
    }
}

bool BurningApplianceInteractionLogicHandler::TryMoveToPlate(Ref<GameObject> entity) {
    // The plate has to accept before the appliance lets go, so a refused entity is still in its
    // slot.
    if (!PlateSelector()->TryAddFoodItemToAnyPlate(entity->GetComponent<FoodItem>())) return false;
    removeFromPreparationApplianceLogic->ForceRemove(entity);
    Fire(RemoveEntityFromGriddleSignal{entity});
    return true;
}

void GriddleInteractionLogicHandler::OnTap() {
    for (const auto& entity : removeFromPreparationApplianceLogic->GetRemovableEntityList()) {
        // The result is ignored on purpose of the loop: one refused entity does not keep the next
        // from being tried.
        TryMoveToPlate(entity);
    }
}

void OvenInteractionLogicHandler::OnTap() {
    if (!isOvenBurnable) {
        emptySlotFiller->Fill();
        return;
    }
    // The filler's original stands for the whole content. If no plate would take it, the tap ends
    // here, before the loop that destroys leftovers.
    if (!PlateSelector()->CanAddFoodItemToAnyPlate(emptySlotFiller->Original()->GetFoodItem()))
        return;
    for (const auto& entity : removeFromPreparationApplianceLogic->GetRemovableEntityList()) {
        if (TryMoveToPlate(entity)) continue;
        // Reached when the plates fill up midway: with four entities and room for three, the
        // fourth is removed and destroyed.
        removeFromPreparationApplianceLogic->ForceRemove(entity);
        Destroy(entity);
    }
}

void BurnableEntityInteractionLogicHandler::OnTap() {
    std::vector<Ref<GameObject>> batch;
    for (const auto& filler : GetComponents<OvenApplianceEmptySlotFiller>()) {
        // A filler that fills nothing adds nothing to the batch, and if none does, the tap has no
        // effect at all.
        if (filler->Fill()) std::ranges::copy(filler->PreparableEntities(), back_inserter(batch));
    }
    if (batch.empty()) return;
    const auto tryAdd = [&](const auto& entity) {
        return addToPreparationApplianceLogic->TryAdd(entity);
    };
    // The batch goes in whole or not at all. `all_of` stops at the first refusal: if the second of
    // three is refused, the first is already in and the third was never offered, so the loop below
    // withdraws and destroys all three.
    if (std::ranges::all_of(batch, tryAdd)) return preparationLogic->StartPreparation();
    for (const auto& entity : batch) {
        removeFromPreparationApplianceLogic->ForceRemove(entity);
        DestroyImmediate(entity);
    }
    // Comes after the withdrawal, so that the new batch is not among the food offered to the
    // plates.
    AddToPlateFromOven();
}

void BurnableEntityInteractionLogicHandler::AddToPlateFromOven() {
    for (const auto& entity :
         removeFromPreparationApplianceLogic->GetAppliance()->PreparableEntities()) {
        Fire(BurnableOvenInteractionSignal{entity});
    }
}

void BurnableOvenInteractionLogicHandler::AddToPlateFromOven() {
    int plated = 0;
    for (const auto& target : addToEntityLogicList) {
        // Targets without a `Plate` count as zero. With a capacity of 4, plates holding 2 and 1
        // let the food out, while 2 and 2 keep it in.
        if (const auto plate = target->GetComponent<Plate>()) plated += plate->Count();
    }
    if (plated < removeFromPreparationApplianceLogic->GetAppliance()->Capacity()) {
        BurnableEntityInteractionLogicHandler::AddToPlateFromOven();
    }
}

void FridgeInteractionLogicHandler::OnTap() {
    for (const auto& filler : GetComponentsInChildren<PreparationApplianceSlotFiller>())
        filler->Fill();
}

}  // namespace corvane::kitchen
