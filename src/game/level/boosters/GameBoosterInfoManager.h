#pragma once

#include "game/core/Core.h"
#include "game/level/public/BoosterStock.h"

namespace corvane::level {

/// Keeps the player's stock of boosters: `CollectBoosterSignal` adds to it, and an activation takes
/// one. Every change is saved and announced with `UpdateBoosterSignal`.
class GameBoosterInfoManager : public Component, public BoosterStock {
    COMPONENT(GameBoosterInfoManager, Component)

private:
    void OnEnable() override;
    void OnActivatedBooster(const ActivatedBoosterSignal& signal);
    void OnCollectBooster(const CollectBoosterSignal& signal);
};

}  // namespace corvane::level
