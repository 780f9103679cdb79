#pragma once

#include "game/kitchen/entities/PreparationAppliance.h"
#include "game/kitchen/logic/AddToEntityLogic.h"
#include "game/kitchen/logic/DishCreator.h"

namespace corvane::kitchen {

/// Puts raw items of the allowed kinds into the lowest empty slot.
class AddToPreparationApplianceLogic : public AddToEntityLogic {
    COMPONENT(AddToPreparationApplianceLogic, AddToEntityLogic, allowedFoodItemConfigList,
              preparationAppliance)

public:
    bool CanAdd(Ref<GameObject> entity) const override;

protected:
    void Add(Ref<GameObject> entity) override;

    FoodItemConfigs allowedFoodItemConfigList;
    Ref<PreparationAppliance> preparationAppliance;
};

/// Takes an assembled dish: the dish's items move into a new one that can cook.
class AddDishToPreparationApplianceLogic : public AddToPreparationApplianceLogic {
    COMPONENT(AddDishToPreparationApplianceLogic, AddToPreparationApplianceLogic, dishCreator)

public:
    bool CanAdd(Ref<GameObject> entity) const override;

private:
    void Add(Ref<GameObject> entity) override;

    Ref<DishCreator> dishCreator;
};

/// Takes exactly what the next empty slot dispenses, locked or not.
class AddToDispenserMachineLogic : public AddToPreparationApplianceLogic {
    COMPONENT(AddToDispenserMachineLogic, AddToPreparationApplianceLogic)

public:
    bool CanAdd(Ref<GameObject> entity) const override;
};

}  // namespace corvane::kitchen
