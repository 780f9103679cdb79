#pragma once

#include "engine/Engine.h"

namespace corvane::persistence {

/// Where the player comes from, for the placement of deals.
ENUM(GameState, None, GameLaunch, NormalLevel, KVRLevel);

/// Starts the clock and every `GameModule`. It survives scene loads; a second one removes
/// itself.
class GameEntryPoint : public Component {
    COMPONENT(GameEntryPoint, Component)

public:
    static inline GameState prevGameState = GameState::GameLaunch;

private:
    void Awake() override;
    void Start() override;
};

}  // namespace corvane::persistence
