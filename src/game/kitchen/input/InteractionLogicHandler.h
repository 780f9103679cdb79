#pragma once

#include "game/core/input/InputMapDataSO.h"
#include "game/core/kitchen/KitchenSignals.h"
#include "game/kitchen/input/InteractionReceiver.h"

namespace corvane::kitchen {

class ApplianceProvider;
class PlateSelectorForAddingFoodItem;

/// Does the kitchen work that gestures on its object ask for.
class InteractionLogicHandler : public Component {
    COMPONENT(InteractionLogicHandler, Component, interactionInput, inputMapDataSO)

protected:
    /// By default the trash gesture calls `OnTrashGesture`, and `interactionInput` calls `OnTap`.
    virtual void OnIntracted(core::GameplayInputType gesture);
    virtual void OnTap() = 0;
    virtual void OnTrashGesture() {}

    Ref<ApplianceProvider> Appliances() const;
    Ref<PlateSelectorForAddingFoodItem> PlateSelector() const;

    core::GameplayInputType interactionInput = core::GameplayInputType::OnDown;

private:
    void OnEnable() override { Subscribe(&InteractionLogicHandler::OnInteraction); }
    void OnInteraction(const InteractionData& data);

    Ref<core::InputMapDataSO> inputMapDataSO;
};

/// Lets one tap act on several entities.
class SingleTapIngredientsInteractionLogicHandler : public InteractionLogicHandler {
    COMPONENT(SingleTapIngredientsInteractionLogicHandler, InteractionLogicHandler,
              interactiveEntityArray)
    void OnTap() override;

    std::vector<Ref<InteractiveEntity>> interactiveEntityArray;
};

}  // namespace corvane::kitchen
