#pragma once

#include "game/kitchen/entities/FoodItemTray.h"
#include "game/kitchen/logic/AddToEntityLogic.h"

namespace corvane::kitchen {

/// Takes the tray's own kind of food back. One item is kept for the next tap; others vanish.
class AddToFoodItemTrayLogic : public AddToEntityLogic {
    COMPONENT(AddToFoodItemTrayLogic, AddToEntityLogic, foodItemTray)

public:
    bool CanAdd(Ref<GameObject> entity) const override;

private:
    void Add(Ref<GameObject> entity) override;

    Ref<FoodItemTray> foodItemTray;
};

}  // namespace corvane::kitchen
