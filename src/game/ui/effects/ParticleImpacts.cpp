/*
 * Reacts to arriving particles: one component highlights its target until the effect ends, the
 * other turns an object on.
 */
#include "game/ui/effects/ParticleImpacts.h"

#include "engine/animation/Animator.h"

namespace corvane::ui {

REGISTER(ParticleCollision);
REGISTER(TrailCollider);

void ParticleCollision::OnParticleArrived(ParticleSystem& effect) {
    // Hits during a highlight are ignored, even from another effect, so the highlight ends with
    // the effect that began it.
    if (!highlighting.IsRunning()) highlighting = StartRoutine(Highlight(&effect));
}

Routine ParticleCollision::Highlight(Ref<ParticleSystem> effect) {
    SetHighlighted(true);
    co_await effect;
    SetHighlighted(false);
}

void ParticleCollision::SetHighlighted(bool isHighlighted) {
    if (const auto animator = GetComponent<Animator>())
        animator->SetBool("isHighlighted", isHighlighted);
}

void TrailCollider::Awake() {
    particles->arrived.Add(this, [this] { likeImpactObj->SetActive(true); });
}

}  // namespace corvane::ui
