#pragma once

#include "game/core/kitchen/ServeSignals.h"
#include "game/kitchen/logic/RemoveFromEntityLogic.h"
#include "game/kitchen/public/FlyingAnimationData.h"

namespace corvane::kitchen {

/// Takes an item that a customer accepted off its plate or dispenser, and flies it over.
class SuccessfulServeLogic : public Component {
    COMPONENT(SuccessfulServeLogic, Component, removeFromEntityLogic, flyingAnimationData)

    void OnEnable() override { Subscribe(&SuccessfulServeLogic::OnSuccessfulFoodItemServe); }
    void OnSuccessfulFoodItemServe(const SuccessfulFoodItemServeResultData& result);

    Ref<RemoveFromEntityLogic> removeFromEntityLogic;
    Ref<FlyingAnimationData> flyingAnimationData;
};

}  // namespace corvane::kitchen
