/*
 * Handles taps and trash gestures on plates: food is offered for serving, sent to an appliance,
 * moved to other plates or thrown away. Serving only fires a signal with the item and removes
 * nothing here, whereas the moving handlers remove food themselves once another place has accepted
 * it.
 */
#include "game/kitchen/input/PlateHandlers.h"

#include <algorithm>

#include "game/core/kitchen/ServeSignals.h"
#include "game/kitchen/content/ApplianceProvider.h"
#include "game/kitchen/logic/AddToPreparationApplianceLogic.h"
#include "game/kitchen/logic/PlateSelectorForAddingFoodItem.h"
#include "game/kitchen/waste/TrashManager.h"

namespace corvane::kitchen {

REGISTER(PlateInteractionLogicHandler);
REGISTER(PreparationPlateInteractionLogicHandler);
REGISTER(MultipleFoodItemOnPlateInteractionLogicHandler);
REGISTER(DispenserMachineInteractionLogicHandler);
REGISTER(CookedIngredientInteractionLogicHandler);

void PlateInteractionLogicHandler::OnTap() {
    // A copy: whatever is taken leaves the plate during the offer.
    for (const auto& item : FoodItems(plate->foodItemList)) Fire(FoodItemServeSignalData{item});
}

void PlateInteractionLogicHandler::OnTrashGesture() {
    // Another copy, since trashing takes items off the plate; it is reversed, so the item added
    // last goes first.
    for (const auto& item : FoodItems(plate->foodItemList.rbegin(), plate->foodItemList.rend())) {
        // Permission is asked again for each item, and a refusal spares only that one.
        if (!Fire(PlateTrashRequest{plate}).isAllowed) continue;
        TrashManager::Instance()->TrashFrom(*removeFromPlateLogic, item->Object());
    }
}

void PreparationPlateInteractionLogicHandler::OnTap() {
    if (plate->foodItemList.empty()) return;
    // Only the front item is looked at, and the cast gives null if it is not a `Dish`. That case
    // ends in the failure animation, while an empty plate has already returned without one.
    const auto dish = plate->foodItemList.front().As<Dish>();
    const auto ovens = Appliances()->GetAppliancesHavingComponent<AddToPreparationApplianceLogic>();
    if (dish && TryAddToFirst(ovens, dish->Object())) {
        Destroy(removeFromPlateLogic->TryRemoveFirst());  // the oven has made a dish of its own
    } else {
        Fire(AddFailedAnimationSignal{Object()});
    }
}

void MultipleFoodItemOnPlateInteractionLogicHandler::OnTap() {
    const auto ready = removeFromEntityLogic->GetRemovableEntityList();
    // Only the first ready item is offered; with none ready, the tap does nothing.
    if (!ready.empty()) Fire(FoodItemServeSignalData{ready.front()->GetComponent<FoodItem>()});
}

void CookedIngredientInteractionLogicHandler::OnTap() {
    for (const auto& portion : removeFromPlateLogic->GetRemovableEntityList()) {
        // Each portion is offered in turn and leaves this plate only after another took it, so a
        // refused one stays.
        if (PlateSelector()->TryAddFoodItemToAnyPlate(portion->GetComponent<FoodItem>())) {
            removeFromPlateLogic->ForceRemove(portion);
        }
    }
}

}  // namespace corvane::kitchen
