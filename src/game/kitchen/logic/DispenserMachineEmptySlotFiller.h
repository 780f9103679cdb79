#pragma once

#include "game/core/kitchen/KitchenSignals.h"
#include "game/kitchen/entities/PreparationAppliance.h"
#include "game/kitchen/logic/AddToEntityLogic.h"

namespace corvane::kitchen {

/// Keeps a dispenser full: at the start, and whenever an item leaves it.
class DispenserMachineEmptySlotFiller : public Component {
    COMPONENT(DispenserMachineEmptySlotFiller, Component, dispenserUnitPrefabList, addToEntityLogic,
              dispenserMachine)

public:
    void GenerateFoodItemAndFillEmptySlots();

private:
    void OnEnable() override { Subscribe(&DispenserMachineEmptySlotFiller::OnRemovedFromEntity); }
    void Start() override { GenerateFoodItemAndFillEmptySlots(); }
    void OnRemovedFromEntity(const RemovedEntityFromEntityData& removal);

    FoodItems dispenserUnitPrefabList;  ///< an original of each kind that is dispensed
    Ref<AddToEntityLogic> addToEntityLogic;
    Ref<DispenserMachine> dispenserMachine;
};

}  // namespace corvane::kitchen
