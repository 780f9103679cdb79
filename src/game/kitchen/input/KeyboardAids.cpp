/*
 * Keyboard shortcuts, polled every frame, that create cooked food or flood an object with
 * gestures.
 */
#include "game/kitchen/input/KeyboardAids.h"

#include "engine/input/Input.h"
#include "game/core/kitchen/KitchenSignals.h"
#include "game/kitchen/entities/PreparableEntity.h"

namespace corvane::kitchen {

REGISTER(FoodItemMaker);
REGISTER(InteractionSpamTapHelper);

void FoodItemMaker::Update() {
    if (Input::TypedText() != "c") return;
    const auto item = Instantiate(pfFoodItem, this);
    if (const auto preparable = item->GetComponent<PreparableEntity>()) {
        // Passing the full preparation time completes the cooking in one step.
        preparable->Prepare(preparable->preparationTime);
    }
    addToEntityLogic->TryAdd(item->Object());
}

void InteractionSpamTapHelper::Update() {
    if (Input::TypedText() == "s") spamTap = true;
    if (Input::TypedText() == "p") spamTap = false;
    for (int i = 0; spamTap && i < spamTapPerFrame; ++i) {
        // Fired directly, without receiver, filter or click timing. A count of zero or less fires
        // nothing.
        Fire(InteractionData{objectToSpamTap, gameplayInputType});
    }
}

}  // namespace corvane::kitchen
