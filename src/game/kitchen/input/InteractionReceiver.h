#pragma once

#include "engine/Engine.h"
#include "game/core/input/GameplayInputType.h"

namespace corvane::kitchen {

/// Something in the kitchen that answers gestures.
class InteractiveEntity : public Component {
    COMPONENT(InteractiveEntity, Component)

public:
    virtual void Interact(core::GameplayInputType gesture) = 0;
};

/// Broadcasts each gesture to the interaction handlers of `interactiveObject`.
class GenericInteractiveEntity : public InteractiveEntity {
    COMPONENT(GenericInteractiveEntity, InteractiveEntity, Optional(interactiveObject))

public:
    void Interact(core::GameplayInputType gesture) override;

private:
    Ref<GameObject> interactiveObject;  ///< its own object if empty
};

/// Takes the gestures that hit its object's collider, unless a tutorial forbids them.
class InteractionReceiver : public Component {
    COMPONENT(InteractionReceiver, Component, interactiveEntity)

public:
    void Interact(core::GameplayInputType gesture);

private:
    Ref<InteractiveEntity> interactiveEntity;
};

}  // namespace corvane::kitchen
