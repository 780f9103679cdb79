#pragma once

#include "game/kitchen/entities/TaggedEntity.h"
#include "game/kitchen/items/DishVerificationLogicSO.h"
#include "game/kitchen/items/FoodItem.h"
#include "game/kitchen/logic/AddToEntityLogic.h"

namespace corvane::kitchen {

/// Adds items to the dish on its object.
class AddToDishLogic : public AddToEntityLogic {
    COMPONENT(AddToDishLogic, AddToEntityLogic, dish)

public:
    /// Whether these items are this dish or its beginning.
    virtual bool Fits(const FoodItemConfigs& items) const = 0;

protected:
    void Add(Ref<GameObject> entity) override;

    Ref<Dish> dish;
};

/// Takes what the dish's recipe allows next.
class AddToStackedDishLogic : public AddToDishLogic {
    COMPONENT(AddToStackedDishLogic, AddToDishLogic, stackedDishVerificationLogic)

public:
    bool CanAdd(Ref<GameObject> entity) const override;
    bool Fits(const FoodItemConfigs& items) const override;

private:
    Ref<DishVerificationLogicSO> stackedDishVerificationLogic;
};

/// For a dish that cooks as a whole. While it carries `entityTag` it is being filled from a dish
/// that was verified already, so it checks only what it holds.
class AddDishToGriddleLogic : public AddToStackedDishLogic {
    COMPONENT(AddDishToGriddleLogic, AddToStackedDishLogic, Optional(entityTag))

public:
    bool CanAdd(Ref<GameObject> entity) const override;

private:
    Ref<EntityTagSO> entityTag;
};

}  // namespace corvane::kitchen
