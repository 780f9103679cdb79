#pragma once

#include "engine/animation/Animator.h"
#include "game/core/kitchen/KitchenSignals.h"
#include "game/core/kitchen/ServeSignals.h"

namespace corvane::kitchen {

/// Lets a station answer: "Press" to every touch, and "Tap" when its tray gave an item or its food
/// is offered to the customers. It must come before the station's interaction handler.
class TapVisualController : public Component {
    COMPONENT(TapVisualController, Component, tapAnimator)
    void OnEnable() override;
    void Check(ContentReport& report) override {
        tapAnimator->RequireStates(report, {"Press", "Tap"});
    }
    void OnInteraction(const InteractionData& data);
    void OnTakenFromTray(const SuccessfullyRemovedFromFoodItemTraySignalData& data);
    void OnServe(const ServedFoodItemData& data);

    Ref<Animator> tapAnimator;
};

/// Shakes its head when the entity on its object found nowhere to hand its item on to.
class EntityAnimationBehaviourVisualController : public Component {
    COMPONENT(EntityAnimationBehaviourVisualController, Component, animator, triggerName)
    void OnEnable() override {
        Subscribe(&EntityAnimationBehaviourVisualController::OnAddingFailed);
    }
    void OnAddingFailed(const AddFailedAnimationSignal& signal);

    Ref<Animator> animator;
    std::string triggerName;
};

/// Opens the bin, and lets the picture of what is thrown away fly into it.
class TrashCanVisualController : public Component {
    COMPONENT(TrashCanVisualController, Component, animator, trashTrigger, mouth, flightSeconds,
              flightHeight)
    void OnEnable() override { Subscribe(&TrashCanVisualController::OnTrash); }
    void OnTrash(const TrashingSignal& signal);

    Ref<Animator> animator;
    std::string trashTrigger;
    Ref<GameObject> mouth;
    float flightSeconds = 0.35f;
    float flightHeight = 160;
};

}  // namespace corvane::kitchen
