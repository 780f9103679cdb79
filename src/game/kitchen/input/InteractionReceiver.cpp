/*
 * Passes a gesture from a receiver to its entity, which broadcasts it as `InteractionData` for the
 * handlers. The interaction filter is checked in the receiver only; the free function `Interact`
 * goes past it.
 */
#include "game/kitchen/input/InteractionReceiver.h"

#include "game/core/kitchen/GameplayInput.h"
#include "game/core/kitchen/KitchenSignals.h"
#include "game/core/signals/TutorialSignals.h"
#include "game/kitchen/public/InteractionFilter.h"

namespace corvane::kitchen {

REGISTER(InteractiveEntity);
REGISTER(GenericInteractiveEntity);
REGISTER(InteractionReceiver);

void GenericInteractiveEntity::Interact(core::GameplayInputType gesture) {
    Fire(InteractionData{interactiveObject ? interactiveObject : Object(), gesture});
}

void InteractionReceiver::Interact(core::GameplayInputType gesture) {
    const Ref<GameObject> target = interactiveEntity->Object();
    // The filter is asked about the entity's object, which may differ from the receiver's own.
    if (!InteractionFilter::IsInteractive(target)) return;
    interactiveEntity->Interact(gesture);
    // Only the press is reported, so a tap with its release and click counts once, and a blocked
    // press does not count.
    if (gesture == core::GameplayInputType::OnDown) {
        Fire(core::FTUEEventSignal{core::FTUEEventType::InteractiveEntityTapped, target});
    }
}

void Interact(const Component& on, core::GameplayInputType gesture) {
    if (const auto entity = on.GetComponent<InteractiveEntity>()) entity->Interact(gesture);
}

}  // namespace corvane::kitchen
