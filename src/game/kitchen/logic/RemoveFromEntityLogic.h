#pragma once

#include "game/kitchen/entities/FoodItemTray.h"
#include "game/kitchen/entities/Plate.h"
#include "game/kitchen/entities/PreparationAppliance.h"

namespace corvane::kitchen {

/// The only way in which items leave an entity. Every departure is announced.
class RemoveFromEntityLogic : public Component {
    COMPONENT(RemoveFromEntityLogic, Component)

public:
    /// What a tap may take, in order.
    virtual std::vector<Ref<GameObject>> GetRemovableEntityList() const = 0;
    virtual bool CanRemove() const { return !GetRemovableEntityList().empty(); }
    bool CanRemove(Ref<GameObject> entity) const;

    /// Takes the first removable item; empty if there is none.
    virtual Ref<GameObject> TryRemoveFirst();
    bool TryRemove(Ref<GameObject> entity) { return CanRemove(entity) && ForceRemove(entity); }
    /// Takes an item, removable or not; false if the entity does not hold it.
    bool ForceRemove(Ref<GameObject> entity);

private:
    /// Forgets an item; false if it was not held.
    virtual bool Release(Ref<GameObject> entity) = 0;
};

/// Gives up what is cooked, in slot order.
class RemoveFromPreparationApplianceLogic : public RemoveFromEntityLogic {
    COMPONENT(RemoveFromPreparationApplianceLogic, RemoveFromEntityLogic, preparationAppliance)

public:
    std::vector<Ref<GameObject>> GetRemovableEntityList() const override;
    Ref<PreparationAppliance> GetAppliance() const { return preparationAppliance; }

private:
    bool Release(Ref<GameObject> entity) override;

    Ref<PreparationAppliance> preparationAppliance;
};

/// Gives up everything on the plate.
class RemoveFromPlateLogic : public RemoveFromEntityLogic {
    COMPONENT(RemoveFromPlateLogic, RemoveFromEntityLogic, plate)

public:
    std::vector<Ref<GameObject>> GetRemovableEntityList() const override;

private:
    bool Release(Ref<GameObject> entity) override;

    Ref<Plate> plate;
};

/// Gives up portions one at a time, from the front.
class RemoveFromIngredientPlateLogic : public RemoveFromPlateLogic {
    COMPONENT(RemoveFromIngredientPlateLogic, RemoveFromPlateLogic)

public:
    std::vector<Ref<GameObject>> GetRemovableEntityList() const override;
};

/// Never runs out: it hands out the item that was put back, or else a new one.
class RemoveFromFoodItemTrayLogic : public RemoveFromEntityLogic {
    COMPONENT(RemoveFromFoodItemTrayLogic, RemoveFromEntityLogic, foodItemTray)

public:
    std::vector<Ref<GameObject>> GetRemovableEntityList() const override { return {}; }
    bool CanRemove() const override;
    Ref<GameObject> TryRemoveFirst() override;

private:
    bool Release(Ref<GameObject>) override { return false; }

    Ref<FoodItemTray> foodItemTray;
};

}  // namespace corvane::kitchen
