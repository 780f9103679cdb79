/*
 * Stores the items of an appliance by slot number and maps slots to the units that show them. The
 * slot list stays empty until the first item is set, so readers must treat a missing entry as an
 * empty slot, as `GetPreparableEntity` does. `FirstEmptySlot` relies on that and counts up to
 * `capacity`, not to the size of the list.
 */
#include "game/kitchen/entities/PreparationAppliance.h"

#include <algorithm>

namespace corvane::kitchen {

REGISTER(Appliance);
REGISTER(PreparationAppliance);
REGISTER(DispenserMachine);

void PreparationAppliance::SetCapacity(int value) {
    capacity = value;
    slots.clear();
}

Ref<PreparableEntity> PreparationAppliance::GetPreparableEntity(int index) const {
    return index >= 0 && index < std::ssize(slots) ? slots[index] : nullptr;
}

void PreparationAppliance::SetPreparableEntity(int index, Ref<PreparableEntity> entity) {
    if (index < 0 || index >= capacity) return;
    slots.resize(capacity);
    slots[index] = entity;
}

std::vector<Ref<PreparableEntity>> PreparationAppliance::PreparableEntities() const {
    auto entities = slots;
    std::erase_if(entities, [](const auto& entity) { return !entity; });
    return entities;
}

std::optional<int> PreparationAppliance::SlotOf(Ref<PreparableEntity> entity) const {
    const auto found = std::ranges::find(slots, entity);
    // A null entity would otherwise match the first empty slot.
    if (!entity || found == slots.end()) return std::nullopt;
    return static_cast<int>(found - slots.begin());
}

std::optional<int> PreparationAppliance::FirstEmptySlot() const {
    for (int index = 0; index < capacity; ++index) {
        if (!GetPreparableEntity(index)) return index;
    }
    return std::nullopt;
}

Ref<GameObject> PreparationAppliance::Unit(int index) const {
    // With 2 units, index 5 gives unit 1. With none the index would be -1, hence the content check
    // below.
    return units->Child(std::min(index, UnitCount() - 1));
}

void PreparationAppliance::Check(ContentReport& report) {
    report.Require(UnitCount() > 0, "An appliance needs at least one unit to show its items at");
}

Ref<FoodItemSO> DispenserMachine::DispensedBy(int slot) const {
    // Without this, the clamp below would yield index -1 for an empty list.
    if (dispensedFoodItemConfigList.empty()) return nullptr;
    return dispensedFoodItemConfigList[std::min<int>(slot, dispensedFoodItemConfigList.size() - 1)];
}

}  // namespace corvane::kitchen
