/*
 * Turns the kitchen's cooking signals into what the player sees: objects switched on and off,
 * animators run or frozen, effects and lights. The base class takes the started, complete and
 * ruined signals with one handler and passes on the item they carry, so its subclasses hear of
 * items all over the kitchen and decide for themselves which ones concern them. They read the
 * status from the item, not from the kind of signal. The light controller stands apart: it listens
 * for items added or removed and looks at what its appliances hold.
 */
#include "game/kitchen/visuals/PreparationVisuals.h"

#include <algorithm>

#include "game/kitchen/items/FoodItemComparer.h"

namespace corvane::kitchen {

REGISTER(PreparationBaseVisualController);
REGISTER(PreparableEntityVisualController);
REGISTER(PreparationApplianceVisualController);
REGISTER(PreparationAnimationVisualController);
REGISTER(AppliancesVfxVisualController);
REGISTER(DispenserMachineVisualController);
REGISTER(MultiplePreparationApplianceLightController);

using enum PreparationStatus;

void PreparationBaseVisualController::OnEnable() {
    Subscribe<PreparationStartedSignal>(&PreparationBaseVisualController::OnSignal);
    Subscribe<PreparationCompleteSignal>(&PreparationBaseVisualController::OnSignal);
    Subscribe<PreparationRuinedSignal>(&PreparationBaseVisualController::OnSignal);
}

void PreparationStatusVisualData::EnableDisableAll(bool enable) const {
    SetAllActive(toEnableObjectList, enable);
    // Enabling sets the speed to 1 whatever it was before, so an animator listed here cannot keep
    // a speed of its own.
    for (const auto& animator : toEnableAnimatorsList) animator->speed = enable ? 1 : 0;
}

void PreparableEntityVisualController::OnPreparableEntityStatusChange(
    Ref<PreparableEntity> entity) {
    if (entity != preparableEntity) return;
    for (const auto& entry : preparationStatusVisualDataList) {
        // Entries are switched one by one in list order, so an object that two entries share ends
        // as the later one leaves it.
        entry.EnableDisableAll(entry.preparationStatus == entity->Status());
    }
}

void PreparationApplianceVisualController::OnPreparableEntityStatusChange(
    Ref<PreparableEntity> entity) {
    if (entity != preparationAppliance->GetPreparableEntity(0)) return;
    const PreparationStatusVisualData* matching = nullptr;
    for (const auto& entry : preparationStatusVisualDataList) {
        if (entry.preparationStatus == entity->Status()) {
            // The matching entry waits until the others are off, so an object that it shares with
            // them still ends up shown. If two entries have the same status, the last one is
            // taken.
            matching = &entry;
        } else {
            entry.EnableDisableAll(false);
        }
    }
    // A status without an entry leaves everything in the list switched off.
    if (matching) matching->EnableDisableAll(true);
}

void PreparationAnimationVisualController::OnPreparableEntityStatusChange(
    Ref<PreparableEntity> entity) {
    // Burning fires no trigger and leaves the objects as the last status set them.
    if (entity->Status() == Ruined ||
        !FoodItemComparer::AreEqual(entity->GetFoodItem()->Config(), foodItem))
        return;
    const bool isDone = entity->Status() == Prepared;
    SetAllActive(alternateObjectsToEnableDisableLists, isDone);
    animator->SetTrigger(isDone ? preparationCompleteTrigger : preparationStartTrigger);
}

void AppliancesVfxVisualController::OnPreparableEntityStatusChange(Ref<PreparableEntity> entity) {
    // The appliance found above the item must sit on this controller's own object. An item with no
    // appliance above it is ignored.
    const auto appliance = entity->GetComponentInParent<PreparationAppliance>();
    if (!appliance || appliance->Object() != Object()) return;
    // Prepared counts here as well as Preparing: the first effect stays on when the item is done,
    // and only burning swaps it for the second.
    preparingFx->SetActive(entity->Status() != Ruined);
    ruinedFx->SetActive(entity->Status() == Ruined);
}

void DispenserMachineVisualController::OnPreparableEntityStatusChange(
    Ref<PreparableEntity> entity) {
    // The slot number serves as the unit number too. An item may be in no slot, or in one past the
    // last unit: with 2 units, slot 2 shows nothing.
    const auto slot = dispenserMachine->SlotOf(entity);
    if (!slot || *slot >= dispenserMachine->UnitCount()) return;
    const auto unit = dispenserMachine->Unit(*slot);
    // Each child is looked up by itself, so a unit may have one, both or neither. A burnt item
    // hides both.
    if (const auto busy = unit->Find("whilePreparing"))
        busy->SetActive(entity->Status() == Preparing);
    if (const auto done = unit->Find("whenPrepared")) done->SetActive(entity->Status() == Prepared);
}

void MultiplePreparationApplianceLightController::OnEnable() {
    // The signals are only a cue, since CheckLight looks at all its appliances afresh. The direct
    // call at the end sets the lights before the first signal comes.
    Subscribe<AddedEntityToEntityData>(&MultiplePreparationApplianceLightController::CheckLight);
    Subscribe<RemovedEntityFromEntityData>(
        &MultiplePreparationApplianceLightController::CheckLight);
    CheckLight();
}

void MultiplePreparationApplianceLightController::CheckLight() {
    // With no appliances listed this is false, and the red light shows.
    const bool isBusy = std::ranges::any_of(preparationApplianceArray, [](const auto& appliance) {
        return appliance->PreparableEntityCount() > 0;
    });
    greenLight->SetActive(isBusy);
    redLight->SetActive(!isBusy);
}

}  // namespace corvane::kitchen
