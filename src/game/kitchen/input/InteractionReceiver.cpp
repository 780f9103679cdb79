#include "game/kitchen/input/InteractionReceiver.h"

#include "game/kitchen/input/InteractionFilter.h"
#include "game/kitchen/signals/KitchenSignals.h"
#include "game/tutorials/FTUEEventSignal.h"

namespace corvane::kitchen {

REGISTER(InteractiveEntity);
REGISTER(GenericInteractiveEntity);
REGISTER(InteractionReceiver);

void GenericInteractiveEntity::Interact(GameplayInputType gesture) {
    Fire(InteractionData{interactiveObject ? interactiveObject : Object(), gesture});
}

void InteractionReceiver::Interact(GameplayInputType gesture) {
    const Ref<GameObject> target = interactiveEntity->Object();
    if (!InteractionFilter::IsInteractive(target)) return;
    interactiveEntity->Interact(gesture);
    if (gesture == GameplayInputType::OnDown) {
        Fire(tutorials::FTUEEventSignal{tutorials::FTUEEventType::InteractiveEntityTapped, target});
    }
}

}  // namespace corvane::kitchen
