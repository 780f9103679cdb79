#pragma once

#include "game/core/states/StateManager.h"
#include "game/flow/public/Startup.h"

namespace corvane::flow {

inline const Event kLoginFailedEvent{"GameLoginFailed"};

/// The first state: it waits for the start-up loaders, then loads the scene behind the first-run
/// popups and moves on to the first of those that exists.
class InitializationStateManager : public StateManager {
    COMPONENT(InitializationStateManager, StateManager, sceneName, preLandingSceneName,
              gameLoginFailed, nextEvents, splashSeconds)

public:
    void Enter(const StateEvent& event) override;
    void Pause() override;
    void Exit() override;

private:
    void OnEnable() override;
    Routine ShowSplash();
    void OnInitialized();

    std::string sceneName = "00_Splash";
    std::string preLandingSceneName = "01_PreLandingScene";
    EventName gameLoginFailed = kLoginFailedEvent;
    std::vector<EventName> nextEvents{kPreGameEvent};
    float splashSeconds = 1;  ///< the least time for which the title is seen
    bool showsLoadingScreen = false;
    bool isTitleHeld = false;
};

}  // namespace corvane::flow
