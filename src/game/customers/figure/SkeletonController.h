/*
 * Drives a skeleton through the general character interface. The base figure forwards the calls to
 * its skeleton. The special one overrides only the two methods that start or queue an animation by
 * name and inherits the rest, so a blend plays without the transition.
 */
#pragma once

#include "engine/animation/Skeleton.h"
#include "game/customers/figure/CharacterController.h"

namespace corvane::customers {

/// A figure that is a cut-out skeleton.
class SkeletonController : public CharacterController {
    COMPONENT(SkeletonController, CharacterController, skeletonAnimation)

public:
    void PlayAnimation(const std::string& newAnimation, bool loop) override;
    void PlayBlendedAnimation(const std::vector<std::string>& newAnimations, bool loop) override;
    void AddAnimation(const std::string& newAnimation, bool loop) override;
    void StopAnimation() override { skeletonAnimation->ClearTracks(); }
    // Sets a flag and leaves the tracks alone, so ResumeAnimation has them to go on with.
    void PauseAnimation() override { skeletonAnimation->isPaused = true; }
    void ResumeAnimation() override { skeletonAnimation->isPaused = false; }
    bool HasAnimation(std::string_view animationName) const override;
    void SetLayer(int layer) override { skeletonAnimation->SetSortingOrder(layer); }

private:
    void Awake() override;

    Ref<Skeleton> skeletonAnimation;
};

/// A figure that passes through its animation "Transition" on every change.
class SpecialSkeletonController : public SkeletonController {
    COMPONENT(SpecialSkeletonController, SkeletonController)

public:
    void PlayAnimation(const std::string& newAnimation, bool loop) override;
    void AddAnimation(const std::string& newAnimation, bool loop) override;
};

}  // namespace corvane::customers
