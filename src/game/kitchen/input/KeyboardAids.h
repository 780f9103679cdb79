#pragma once

#include "game/core/input/GameplayInputType.h"
#include "game/kitchen/items/FoodItem.h"
#include "game/kitchen/logic/AddToEntityLogic.h"

namespace corvane::kitchen {

/// For developers: the key C offers a ready-cooked item to an entity.
class FoodItemMaker : public Component {
    COMPONENT(FoodItemMaker, Component, pfFoodItem, addToEntityLogic)
    void Update() override;

    Ref<FoodItem> pfFoodItem;
    Ref<AddToEntityLogic> addToEntityLogic;
};

/// For developers: from the key S to the key P, taps an object many times a frame.
class InteractionSpamTapHelper : public Component {
    COMPONENT(InteractionSpamTapHelper, Component, objectToSpamTap, gameplayInputType,
              spamTapPerFrame)
    void Update() override;

    Ref<GameObject> objectToSpamTap;
    core::GameplayInputType gameplayInputType = core::GameplayInputType::OnDown;
    int spamTapPerFrame = 1;
    bool spamTap = false;
};

}  // namespace corvane::kitchen
