/*
 * Each pass asks the machine for its first empty slot, looks up the original named like the unit
 * that slot dispenses, and adds a copy of it, until no slot is empty.
 */
#include "game/kitchen/logic/DispenserMachineEmptySlotFiller.h"

#include "game/kitchen/entities/LockableEntity.h"
#include "game/kitchen/items/FoodItemComparer.h"

namespace corvane::kitchen {

REGISTER(DispenserMachineEmptySlotFiller);

void DispenserMachineEmptySlotFiller::GenerateFoodItemAndFillEmptySlots() {
    if (IsLocked(Object())) return;
    while (const auto slot = dispenserMachine->FirstEmptySlot()) {
        const auto index = FoodItemComparer::IndexOf(ConfigsOf(dispenserUnitPrefabList),
                                                     dispenserMachine->DispensedBy(*slot)->Name());
        if (!index) return;
        const auto item =
            Instantiate(dispenserUnitPrefabList[*index], dispenserMachine->Unit(*slot));
        // A refused copy is destroyed and the pass ends here, since the slot would still be empty
        // and the loop would meet it again.
        if (!addToEntityLogic->TryAdd(item->Object())) return DestroyImmediate(item->Object());
    }
}

void DispenserMachineEmptySlotFiller::OnRemovedFromEntity(
    const RemovedEntityFromEntityData& removal) {
    if (removal.entityRemovedFrom == Object()) GenerateFoodItemAndFillEmptySlots();
}

}  // namespace corvane::kitchen
