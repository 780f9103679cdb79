#pragma once

#include "engine/animation/ParticleSystem.h"
#include "game/core/Core.h"

namespace corvane::ui {

/// On the target of a flying effect: sets its animator's "isHighlighted" from the first hit until
/// that effect is over.
class ParticleCollision : public Component, public IParticleTarget {
    COMPONENT(ParticleCollision, Component)

    void OnParticleArrived(ParticleSystem& effect) override;
    Routine Highlight(Ref<ParticleSystem> effect);
    void SetHighlighted(bool isHighlighted);

    RoutineHandle highlighting;
};

/// On a flying effect: shows an object when a particle arrives.
class TrailCollider : public Component {
    COMPONENT(TrailCollider, Component, particles, likeImpactObj)

    void Awake() override;

    Ref<ParticleSystem> particles;
    Ref<GameObject> likeImpactObj;
};

}  // namespace corvane::ui
