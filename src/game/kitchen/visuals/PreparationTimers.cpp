/*
 * Drives the cooking and burning clocks of one appliance slot. The slot follows from the object's
 * place among its siblings, and an added item is watched once it turns out to be the one in that
 * slot. From then on LateUpdate reads the item's status each frame and shows the clock that fits,
 * or none.
 */
#include "game/kitchen/visuals/PreparationTimers.h"

#include <algorithm>

namespace corvane::kitchen {

REGISTER(TimerClock);
REGISTER(PreparationOnGriddleVisualController);
REGISTER(PreparableEntityTimer);

void TimerClock::UpdateTimerValue(float ratio) {
    fillImage->fillAmount = ratio;
    if (animator && !parameter.empty()) animator->SetFloat(parameter, ratio);
}

void PreparationOnGriddleVisualController::OnEnable() {
    preparationAppliance = GetComponentInParent<PreparationAppliance>();
    Subscribe(&PreparationOnGriddleVisualController::OnAddedEntityToEntity);
}

Ref<PreparableEntity> PreparationOnGriddleVisualController::ItemInSlot() const {
    // A batch size below 1 counts as 1. With batches of 3, the sibling at index 2 looks at slot 6,
    // the first of its batch.
    const int slotsPerUnit = std::max(1, preparationAppliance->BatchSize());
    return preparationAppliance->GetPreparableEntity(Object()->SiblingIndex() * slotsPerUnit);
}

void PreparationOnGriddleVisualController::OnAddedEntityToEntity(
    const AddedEntityToEntityData& data) {
    const auto inSlot = ItemInSlot();
    // The signal does not name a slot, so the added entity is compared with what this slot now
    // holds.
    if (inSlot && inSlot->Object() == data.entityAdded) watched = inSlot;
}

void PreparationOnGriddleVisualController::LateUpdate() {
    if (watched != ItemInSlot()) EndAllTimers();
    // Raw stands in for no item, which makes both flags false, so watched is not followed below
    // when it is empty.
    const PreparationStatus status = watched ? watched->Status() : PreparationStatus::Raw;
    const bool isCooking = status == PreparationStatus::Preparing;
    // Prepared food that cannot burn shows no clock at all.
    const bool isBurning = status == PreparationStatus::Prepared && watched->canRuin;
    zivoduvTimerClock->SetActive(isCooking);
    burntTimerClock->SetActive(isBurning);
    if (isCooking) zivoduvTimerClock->UpdateTimerValue(watched->PreparedRatio());
    if (isBurning) burntTimerClock->UpdateTimerValue(watched->RuinedRatio());
}

void PreparableEntityTimer::OnEnable() {
    // The base finds the appliance that the slot lookup depends on, so it has to run here too.
    PreparationOnGriddleVisualController::OnEnable();
    Subscribe<BurnItemSignal>(&PreparableEntityTimer::EndAllTimers);
}

}  // namespace corvane::kitchen
