#pragma once

#include "game/flow/public/StateManager.h"

namespace corvane::flow {

/// Asked on the bus when start-up is over. Whoever logs the player in answers, and takes the
/// chance to note how that was done.
struct StartupLoginQuery {
    bool isLoggedIn = false;
};

/// The first state: it waits for the start-up loaders, then loads the scene behind the first-run
/// popups and moves on to the first of those that exists.
class InitializationStateManager : public StateManager {
    COMPONENT(InitializationStateManager, StateManager, sceneName, preLandingSceneName,
              gameLoginFailed, nextEvents, splashSeconds)

public:
    void Enter(const StateEvent& event) override;
    void Exit() override;

private:
    void OnEnable() override;
    Routine ShowSplash();
    void OnInitialized();

    std::string sceneName = "00_Splash";
    std::string preLandingSceneName = "01_PreLandingScene";
    StateEvent gameLoginFailed = "GameLoginFailed";
    std::vector<StateEvent> nextEvents{kPreGameEvent};
    float splashSeconds = 1;  ///< the least time for which the title is seen
    bool showsLoadingScreen = false;
};

}  // namespace corvane::flow
