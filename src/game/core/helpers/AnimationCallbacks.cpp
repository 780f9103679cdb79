/*
 * Hooks the animator's two clip events to the virtual handlers, which raise the matching
 * callbacks.
 */
#include "game/core/helpers/AnimationCallbacks.h"

#include "engine/animation/Animator.h"

namespace corvane::core {

REGISTER(AnimationCallbacks);

void AnimationCallbacks::Awake() {
    const Ref<Animator> animator = GetComponent<Animator>();
    // With no animator on the object, neither callback is hooked up.
    if (!animator) return;
    animator->On("OnAnimationStart", {this, &AnimationCallbacks::OnAnimationStart});
    animator->On("OnAnimationEnd", {this, &AnimationCallbacks::OnAnimationEnd});
}

}  // namespace corvane::core
