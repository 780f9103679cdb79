#pragma once

#include "engine/animation/ParticleSystem.h"
#include "game/core/Core.h"

namespace corvane::merge {

/// The coin and gem counters over the event's screens. They come up when a claim pays coins or
/// gems, the reward flies to them, and they count it in part of the way through its flight.
class MergeEventMenuHudHandler : public Component {
    COMPONENT(MergeEventMenuHudHandler, Component, hudHolder, trail, trailDuration)

public:
    /// Call before the reward is granted: the counters come up with the balance without it.
    void StartTrail(const std::string& rewardId, Ref<GameObject> from);

private:
    void OnDisable() override;

    Ref<GameObject> hudHolder;
    Template<ParticleSystem> trail;
    float trailDuration = 1.25f;
    RoutineHandle countIn;
    RoutineHandle hide;
};

}  // namespace corvane::merge
