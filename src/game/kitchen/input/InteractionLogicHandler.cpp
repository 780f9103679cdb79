/*
 * Delivers broadcast gestures to the handler of the object they name and splits them into taps and
 * trash gestures. It also finds the appliances and the plate selector among the parents.
 */
#include "game/kitchen/input/InteractionLogicHandler.h"

#include "game/kitchen/content/ApplianceProvider.h"
#include "game/kitchen/logic/PlateSelectorForAddingFoodItem.h"

namespace corvane::kitchen {

REGISTER(InteractionLogicHandler);
REGISTER(SingleTapIngredientsInteractionLogicHandler);

void InteractionLogicHandler::OnInteraction(const InteractionData& data) {
    if (data.interactionObject == Object()) OnIntracted(data.gameplayInputType);
}

void InteractionLogicHandler::OnIntracted(core::GameplayInputType gesture) {
    // Two separate tests: if both inputs are the same gesture, the trash action runs first and the
    // tap follows.
    if (gesture == inputMapDataSO->TrashInput()) OnTrashGesture();
    if (gesture == interactionInput) OnTap();
}

Ref<ApplianceProvider> InteractionLogicHandler::Appliances() const {
    return GetComponentInParent<ApplianceProvider>();
}

Ref<PlateSelectorForAddingFoodItem> InteractionLogicHandler::PlateSelector() const {
    return GetComponentInParent<PlateSelectorForAddingFoodItem>();
}

void SingleTapIngredientsInteractionLogicHandler::OnTap() {
    // Calls the entities directly, so the `InteractionFilter` check in `InteractionReceiver` does
    // not apply to them.
    for (const auto& entity : interactiveEntityArray) entity->Interact(interactionInput);
}

}  // namespace corvane::kitchen
