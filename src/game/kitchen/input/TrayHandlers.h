#pragma once

#include "game/kitchen/input/InteractionLogicHandler.h"
#include "game/kitchen/logic/AddToFoodItemTrayLogic.h"
#include "game/kitchen/logic/RemoveFromEntityLogic.h"

namespace corvane::kitchen {

/// A tap sends an item to the first preparation plate, appliance or plate that takes it, according
/// to what it is. An item that finds no place goes back, and the tray refuses with a shake and a
/// sound.
class FoodItemTrayInteractionLogicHandler : public InteractionLogicHandler {
    COMPONENT(FoodItemTrayInteractionLogicHandler, InteractionLogicHandler, foodItemTray,
              addToFoodItemTrayLogic, removeFromFoodItemTrayLogic)
    void OnTap() override;
    virtual bool TryPlace(Ref<GameObject> entity);

    Ref<FoodItemTray> foodItemTray;
    Ref<AddToFoodItemTrayLogic> addToFoodItemTrayLogic;
    Ref<RemoveFromFoodItemTrayLogic> removeFromFoodItemTrayLogic;
};

/// A tap fills a whole oven with the tray's food.
class OvenFoodItemTrayInteractionLogicHandler : public FoodItemTrayInteractionLogicHandler {
    COMPONENT(OvenFoodItemTrayInteractionLogicHandler, FoodItemTrayInteractionLogicHandler)
    bool TryPlace(Ref<GameObject> entity) override;
};

}  // namespace corvane::kitchen
