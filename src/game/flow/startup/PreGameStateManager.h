#pragma once

#include "game/core/states/StateManager.h"

namespace corvane::flow {

/// The world map's scene has finished loading, after the intro video or without it.
struct OnIntroVideoCompleted {};

/// A step's hold on the way to the map has been let go (`PreGameHold`).
struct PreGameStepLetGo {};

/// The way onto the world map, at launch and after every level. It plays the intro once, loads the
/// map's scene, asks a nameless player for a name and gives each `PreGameStep` its turn.
class PreGameStateManager : public StateManager {
    COMPONENT(PreGameStateManager, StateManager, introSceneName, nameChangePopupEvent,
              sceneLoadingDelay)

public:
    /// Loads the world map's scene behind the loading screen, then fires `OnIntroVideoCompleted`.
    static void LoadLandingScene();

    void Enter(const StateEvent& event) override;
    void Pause() override;
    void Resume() override;
    void Exit() override;

private:
    void OnEnable() override;
    void ContinueToFTUEFlow();
    void OnStepLetGo();
    /// Raises the popup that asks a nameless player for a name, if there is one to ask.
    bool AsksForName();
    void RaiseAfterDelay(EventName event);

    std::string introSceneName;
    EventName nameChangePopupEvent;
    float sceneLoadingDelay = 1.5f;
    bool awaitsLandingScene = false;
    /// The map's scene came in while a cover paused this state.
    bool hasLandedBeneath = false;
    /// What comes once the scene's delay is over, kept while a cover pauses the delay.
    EventName due;
};

}  // namespace corvane::flow
