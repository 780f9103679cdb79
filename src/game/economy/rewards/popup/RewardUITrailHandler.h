#pragma once

#include <map>

#include "engine/animation/ParticleSystem.h"
#include "game/core/Core.h"
#include "game/persistence/economy/Reward.h"

namespace corvane::economy {

/// The counters round the edge of a reward screen, and the trails that fly to them.
class RewardUITrailHandler : public Component {
    COMPONENT(RewardUITrailHandler, Component, hudPanels, playButton, currencyTrail, boosterTrail)

public:
    /// Shows the counter of this reward, if it has one.
    void InitialiseTrail(const Reward& reward);
    /// Sends the reward flying from an object to its counter, or else to the bottom panel.
    void EnableTrail(const Reward& reward, AnyObject from);

private:
    std::map<RewardType, Ref<GameObject>> hudPanels;
    Ref<GameObject> playButton;
    Template<ParticleSystem> currencyTrail;
    Template<ParticleSystem> boosterTrail;
};

}  // namespace corvane::economy
