/*
 * Makes copies of one original under an appliance, and either adds them through the add logic or,
 * for the oven, keeps them as a batch.
 */
#include "game/kitchen/logic/PreparationApplianceSlotFiller.h"

namespace corvane::kitchen {

REGISTER(PreparationApplianceSlotFiller);
REGISTER(PreparationApplianceSingleSlotFiller);
REGISTER(PreparationApplianceMultiSlotFiller);
REGISTER(OvenApplianceEmptySlotFiller);

void PreparationApplianceSlotFiller::Start() {
    if (addOnStart) Fill();
}

bool PreparationApplianceSlotFiller::IsOwnKind(Ref<PreparableEntity> sample) const {
    return sample->GetFoodItem()->Config() == pfPreparableEntity->GetFoodItem()->Config();
}

Ref<GameObject> PreparationApplianceSlotFiller::MakeCopy() const {
    return Instantiate(pfPreparableEntity, preparationAppliance)->Object();
}

bool PreparationApplianceSlotFiller::TryAddCopy() {
    // The original is tried first, so that no copy is made when the appliance would refuse it.
    return addToPreparationApplianceLogic->CanAdd(pfPreparableEntity->Object()) &&
           addToPreparationApplianceLogic->TryAdd(MakeCopy());
}

bool PreparationApplianceSingleSlotFiller::TryAddFoodItemAndFillEmptySlots(
    Ref<PreparableEntity> sample) {
    return sample == Original() && TryAddCopy();
}

bool PreparationApplianceMultiSlotFiller::TryAddFoodItemAndFillEmptySlots(
    Ref<PreparableEntity> sample) {
    if (!IsOwnKind(sample)) return false;
    // The count is the full capacity, not the free slots: with a capacity of 4 and one slot taken,
    // three copies go in, the fourth is refused, and the result is false.
    for (int i = 0; i < preparationAppliance->Capacity(); ++i) {
        if (!TryAddCopy()) return false;
    }
    return true;
}

bool OvenApplianceEmptySlotFiller::TryAddFoodItemAndFillEmptySlots(Ref<PreparableEntity> sample) {
    if (!IsOwnKind(sample)) return false;
    // The list holds just the latest batch, so the caller has to place it before the next call.
    lastBatch.clear();
    for (int i = 0; i < preparationAppliance->BatchSize(); ++i) lastBatch.push_back(MakeCopy());
    return true;
}

}  // namespace corvane::kitchen
