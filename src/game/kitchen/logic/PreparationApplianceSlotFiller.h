#pragma once

#include "game/kitchen/logic/AddToPreparationApplianceLogic.h"

namespace corvane::kitchen {

/// Fills an appliance with copies of one original.
class PreparationApplianceSlotFiller : public Component {
    COMPONENT(PreparationApplianceSlotFiller, Component, preparationAppliance,
              addToPreparationApplianceLogic, pfPreparableEntity, addOnStart)

public:
    Ref<PreparableEntity> Original() const { return pfPreparableEntity; }
    /// Does nothing unless `sample` is of this filler's kind.
    virtual bool TryAddFoodItemAndFillEmptySlots(Ref<PreparableEntity> sample) = 0;
    bool Fill() { return TryAddFoodItemAndFillEmptySlots(pfPreparableEntity); }

protected:
    bool IsOwnKind(Ref<PreparableEntity> sample) const;
    Ref<GameObject> MakeCopy() const;
    bool TryAddCopy();

    Ref<PreparationAppliance> preparationAppliance;

private:
    void Start() override;

    Ref<AddToPreparationApplianceLogic> addToPreparationApplianceLogic;
    Ref<PreparableEntity> pfPreparableEntity;
    bool addOnStart = false;
};

/// Adds one copy, and only for its own original: no tray can feed it.
class PreparationApplianceSingleSlotFiller : public PreparationApplianceSlotFiller {
    COMPONENT(PreparationApplianceSingleSlotFiller, PreparationApplianceSlotFiller)
    bool TryAddFoodItemAndFillEmptySlots(Ref<PreparableEntity> sample) override;
};

/// Fills every empty slot; true only if the appliance was empty.
class PreparationApplianceMultiSlotFiller : public PreparationApplianceSlotFiller {
    COMPONENT(PreparationApplianceMultiSlotFiller, PreparationApplianceSlotFiller)
    bool TryAddFoodItemAndFillEmptySlots(Ref<PreparableEntity> sample) override;
};

/// Makes one batch, which the caller places.
class OvenApplianceEmptySlotFiller : public PreparationApplianceSlotFiller {
    COMPONENT(OvenApplianceEmptySlotFiller, PreparationApplianceSlotFiller)

public:
    bool TryAddFoodItemAndFillEmptySlots(Ref<PreparableEntity> sample) override;
    const std::vector<Ref<GameObject>>& PreparableEntities() const { return lastBatch; }

private:
    std::vector<Ref<GameObject>> lastBatch;
};

}  // namespace corvane::kitchen
