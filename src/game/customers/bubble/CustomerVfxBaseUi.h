#pragma once

#include "engine/Engine.h"

namespace corvane::engine {
class ParticleSystem;
}

namespace corvane::customers {

/// One flight of a reward to the HUD, or of a booster from it. It removes itself on arrival.
class CustomerVfxBaseUi : public Component {
    COMPONENT(CustomerVfxBaseUi, Component, trail, playsSound)

public:
    /// The object in the HUD that rewards fly to carries this tag.
    static constexpr char kGoalTag[] = "MainGoalIcon";

    /// Flies from a world point to the HUD's main goal, if there is a HUD.
    static void FlyToGoal(const Template<CustomerVfxBaseUi>& effect, Vec2 from);
    void MoveVfxTrailTo(AnyObject target);

private:
    Ref<ParticleSystem> trail;
    bool playsSound = true;
};

}  // namespace corvane::customers
