/*
 * Plays named animations on a skeleton's tracks. A single animation is a blend of one, so both
 * ways of playing clear the tracks first, while added ones queue on track 0. The special figure
 * builds on the base methods to put its transition in front.
 */
#include "game/customers/figure/SkeletonController.h"

namespace corvane::customers {

REGISTER(SkeletonController);
REGISTER(SpecialSkeletonController);

namespace {

constexpr char kTransition[] = "Transition";

}  // namespace

void SkeletonController::Awake() {
    skeletonAnimation->completed.Add(
        this, [this](const TrackEntry& entry) { DidEndAnimationCallback(entry.name); });
}

void SkeletonController::PlayAnimation(const std::string& newAnimation, bool loop) {
    PlayBlendedAnimation({newAnimation}, loop);
}

void SkeletonController::PlayBlendedAnimation(const std::vector<std::string>& newAnimations,
                                              bool loop) {
    // A blend of two fills tracks 0 and 1; without clearing, a single animation played next would
    // leave the old one on track 1.
    StopAnimation();
    int track = 0;
    for (const std::string& name : newAnimations)
        skeletonAnimation->SetAnimation(track++, name, loop);
}

void SkeletonController::AddAnimation(const std::string& newAnimation, bool loop) {
    skeletonAnimation->AddAnimation(0, newAnimation, loop);
}

bool SkeletonController::HasAnimation(std::string_view animationName) const {
    return skeletonAnimation->HasAnimation(animationName);
}

void SpecialSkeletonController::PlayAnimation(const std::string& newAnimation, bool loop) {
    // The qualified calls are needed: a plain AddAnimation would reach the override below and
    // queue the transition twice.
    SkeletonController::PlayAnimation(kTransition, false);
    SkeletonController::AddAnimation(newAnimation, loop);
}

void SpecialSkeletonController::AddAnimation(const std::string& newAnimation, bool loop) {
    SkeletonController::AddAnimation(kTransition, false);
    SkeletonController::AddAnimation(newAnimation, loop);
}

}  // namespace corvane::customers
