#pragma once

#include "game/kitchen/entities/PreparableEntity.h"

namespace corvane::kitchen {

/// Marks an object for `ApplianceProvider`.
class Appliance : public Component {
    COMPONENT(Appliance, Component)
};

/// An appliance with numbered slots in which items are prepared.
class PreparationAppliance : public Component {
    COMPONENT(PreparationAppliance, Component, capacity, units)

public:
    int Capacity() const { return capacity; }
    /// Empties every slot; the items in them are forgotten, not destroyed.
    void SetCapacity(int value);

    /// Empty for an empty slot, or one that does not exist.
    Ref<PreparableEntity> GetPreparableEntity(int index) const;
    void SetPreparableEntity(int index, Ref<PreparableEntity> entity);
    /// The items of the slots in use, in slot order.
    std::vector<Ref<PreparableEntity>> PreparableEntities() const;
    int PreparableEntityCount() const { return static_cast<int>(PreparableEntities().size()); }
    std::optional<int> SlotOf(Ref<PreparableEntity> entity) const;
    std::optional<int> FirstEmptySlot() const;

    /// Units are the places where items are shown; there may be fewer than slots.
    int UnitCount() const { return units->ChildCount(); }
    /// An index past the end gives the last unit.
    Ref<GameObject> Unit(int index) const;
    /// How many slots share a unit in an appliance that cooks in batches.
    int BatchSize() const { return UnitCount() > 0 ? capacity / UnitCount() : 0; }

private:
    void Check(ContentReport& report) override;

    int capacity = 1;
    Ref<GameObject> units;  ///< its children are the units
    std::vector<Ref<PreparableEntity>> slots;
};

/// An appliance in which each slot takes one particular kind of item.
class DispenserMachine : public PreparationAppliance {
    COMPONENT(DispenserMachine, PreparationAppliance, dispensedFoodItemConfigList)

public:
    /// Slots past the end of the list dispense its last entry.
    Ref<FoodItemSO> DispensedBy(int slot) const;

private:
    FoodItemConfigs dispensedFoodItemConfigList;
};

}  // namespace corvane::kitchen
