#pragma once

#include "game/kitchen/entities/Plate.h"
#include "game/kitchen/entities/PreparationAppliance.h"
#include "game/kitchen/logic/AddToEntityLogic.h"
#include "game/kitchen/logic/DishCreator.h"

namespace corvane::kitchen {

/// Adds food to the plate on its object, unless that is locked.
class AddToPlateLogic : public AddToEntityLogic {
    COMPONENT(AddToPlateLogic, AddToEntityLogic, allowedFoodItemConfigList, plate)

public:
    Ref<Plate> GetPlate() const { return plate; }
    bool CanAdd(Ref<GameObject> entity) const final;
    /// Whether these items, added in this order, would be one serving here or the beginning of one.
    virtual bool CouldHold(const FoodItemConfigs& items) const;

protected:
    virtual bool CanAddToPlate(Ref<FoodItem> item) const = 0;
    void Add(Ref<GameObject> entity) override;
    bool IsAllowed(Ref<FoodItem> item) const;

    FoodItemConfigs allowedFoodItemConfigList;
    Ref<Plate> plate;
};

/// Items lie loose while they could become several dishes. Once they fit one recipe the dish is
/// made and swallows them, and later items go into it. The allowed kinds are dishes.
class DishMakingAddToPlateLogic : public AddToPlateLogic {
    COMPONENT(DishMakingAddToPlateLogic, AddToPlateLogic, dishCreator)

public:
    bool CouldHold(const FoodItemConfigs& items) const override;

protected:
    bool CanAddToPlate(Ref<FoodItem> item) const override;

private:
    void Add(Ref<GameObject> entity) override;
    /// The dish that has been made here, if any.
    Ref<Dish> HeldDish() const;
    /// What the plate would hold with this ingredient, or with the items of this dish.
    FoodItems CandidatesWith(Ref<FoodItem> item) const;

    Ref<DishCreator> dishCreator;
};

/// Assembles ingredients only, never a finished dish.
class AddToPreparationPlateLogic : public DishMakingAddToPlateLogic {
    COMPONENT(AddToPreparationPlateLogic, DishMakingAddToPlateLogic)
    bool CanAddToPlate(Ref<FoodItem> item) const override;
};

/// Holds as many portions as one batch of an appliance.
class MultipleFoodItemAddToPlateLogic : public AddToPlateLogic {
    COMPONENT(MultipleFoodItemAddToPlateLogic, AddToPlateLogic, preparationAppliance)
    bool CanAddToPlate(Ref<FoodItem> item) const override;

    Ref<PreparationAppliance> preparationAppliance;
};

/// Holds one item.
class SingleFoodItemAddToPlateLogic : public AddToPlateLogic {
    COMPONENT(SingleFoodItemAddToPlateLogic, AddToPlateLogic)

protected:
    bool CanAddToPlate(Ref<FoodItem> item) const override;
};

/// Holds one item, which it swaps for a copy of its plated form.
class SingleCookedIngredientAddToPlateLogic : public SingleFoodItemAddToPlateLogic {
    COMPONENT(SingleCookedIngredientAddToPlateLogic, SingleFoodItemAddToPlateLogic, foodItemSps)
    bool CanAddToPlate(Ref<FoodItem> item) const override;
    void Add(Ref<GameObject> entity) override;

    Ref<FoodItem> foodItemSps;
};

}  // namespace corvane::kitchen
