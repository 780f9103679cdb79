/*
 * Starts animations in answer to kitchen signals. The station and entity controllers compare the
 * object in the signal with their own before they fire a trigger, because the signals are not
 * addressed to one object. The bin's controller answers each immediate trashing, and takes the
 * picture off the thrown object so that it can fly on after the object is gone.
 */
#include "game/kitchen/visuals/TapVisuals.h"

#include "engine/animation/Tween.h"
#include "game/kitchen/entities/FoodItemTray.h"
#include "game/kitchen/looks/PrefabLoader.h"

namespace corvane::kitchen {

REGISTER(TapVisualController);
REGISTER(EntityAnimationBehaviourVisualController);
REGISTER(TrashCanVisualController);

void TapVisualController::OnEnable() {
    Subscribe(&TapVisualController::OnInteraction);
    Subscribe(&TapVisualController::OnTakenFromTray);
    Subscribe(&TapVisualController::OnServe);
}

void TapVisualController::OnInteraction(const InteractionData& data) {
    if (data.interactionObject == Object() &&
        data.gameplayInputType == core::GameplayInputType::OnDown) {
        tapAnimator->SetTrigger("Press");
    }
}

void TapVisualController::OnTakenFromTray(
    const SuccessfullyRemovedFromFoodItemTraySignalData& data) {
    if (data.foodItemTray->Object() == Object()) tapAnimator->SetTrigger("Tap");
}

void TapVisualController::OnServe(const ServedFoodItemData& data) {
    // The food is an object of its own, so the test is whether it lies inside this station, not
    // whether it is the station.
    if (data.foodItem->Object()->IsInside(this)) tapAnimator->SetTrigger("Tap");
}

void EntityAnimationBehaviourVisualController::OnAddingFailed(
    const AddFailedAnimationSignal& signal) {
    // With an empty trigger name the failure shows nothing.
    if (signal.entityFailedFrom == Object() && !triggerName.empty())
        animator->SetTrigger(triggerName);
}

void TrashCanVisualController::OnTrash(const TrashingSignal& signal) {
    // A delayed trashing is announced twice, and the bin waits for the second signal, sent when
    // the object really goes.
    if (!signal.trashImmediately) return;
    animator->SetTrigger(trashTrigger);
    const auto look = signal.gameObject->GetComponent<PrefabInstantiator>();
    // Without a look there is nothing to fly, but the bin has opened all the same.
    if (!look) return;
    const Ref<GameObject> picture = look->Container();
    // The thrown object is destroyed right after this signal, and its picture would go with it if
    // it were not moved to the mouth first.
    picture->SetParent(mouth, true);
    Tween::Jump(picture, mouth->GetTransform()->WorldPosition(), flightHeight, flightSeconds);
    Tween::Scale(picture, 0.3f, flightSeconds).SetEase(Ease::InQuad);
    // The same time as both tweens, so the picture goes as it lands, shrunk to 0.3.
    Destroy(picture, flightSeconds);
}

}  // namespace corvane::kitchen
