#include "game/flow/startup/PreGameStateManager.h"

#include "game/core/states/LoadSceneManager.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/flow/public/PreGameStep.h"
#include "game/persistence/records/GameData.h"
#include "game/persistence/records/PlayerProfile.h"

namespace corvane::flow {
namespace {

const PreGameStep narrativeStep(PreGamePlace::Narrative, [] {
    return WorldMapStateManager::Instance()->CheckForNarrative();
});

void SetOnWorldMap(bool isOnMap) {
    const auto map = WorldMapStateManager::Instance();
    map->onWorldMap = map->showNoInternetPopup = isOnMap;
}

}  // namespace

REGISTER(PreGameStateManager);

void PreGameStateManager::LoadLandingScene() {
    LoadSceneManager::Instance()->LoadScene(WorldMapStateManager::kScene,
                                            [] { Fire<OnIntroVideoCompleted>(); });
}

void PreGameStateManager::OnEnable() {
    Subscribe<OnIntroVideoCompleted>(&PreGameStateManager::ContinueToFTUEFlow);
    Subscribe<PreGameStepLetGo>(&PreGameStateManager::OnStepLetGo);
}

void PreGameStateManager::Enter(const StateEvent& event) {
    StateManager::Enter(event);
    awaitsLandingScene = true;
    if (Scenes::ActiveName() == WorldMapStateManager::kScene) {
        Fire<HudIntroSignal>();
        SetOnWorldMap(true);
        ContinueToFTUEFlow();
    } else if (introSceneName.empty() || persistence::gameDataRecord->hasShownIntroVideo) {
        LoadLandingScene();
    } else {
        const auto skipIfMissing = [](bool isLoaded) {
            if (!isLoaded) LoadLandingScene();
        };
        LoadSceneManager::Instance()->LoadScene(introSceneName, skipIfMissing, false);
    }
}

void PreGameStateManager::Pause() {
    StateManager::Pause();
    StopAllRoutines();
    SetOnWorldMap(false);
}

void PreGameStateManager::Resume() {
    StateManager::Resume();
    // A screen due when a cover opened is this state's own next step: it comes now, never lost.
    if (!due.empty()) return RaiseAfterDelay(due);
    // So is the name's popup when the map's scene came in beneath the cover.
    if (std::exchange(hasLandedBeneath, false) && AsksForName()) return;
    if (!awaitsLandingScene && !PreGameStep::TryLaunchAny()) Raise(kWorldMapEvent);
}

void PreGameStateManager::Exit() {
    StateManager::Exit();
    StopAllRoutines();
    awaitsLandingScene = false;
    hasLandedBeneath = false;
    due = {};
}

void PreGameStateManager::ContinueToFTUEFlow() {
    if (!std::exchange(awaitsLandingScene, false)) return;
    // Beneath a popup, the flow goes on when this state resumes.
    if (!IsStateActive(State())) {
        hasLandedBeneath = true;
        return;
    }
    if (!AsksForName() && !PreGameStep::TryLaunchAny()) RaiseAfterDelay(kWorldMapEvent);
}

void PreGameStateManager::OnStepLetGo() {
    // Covered, this state asks the steps again as it resumes; still landing, it has not yet asked.
    if (!IsStateActive(State()) || awaitsLandingScene || !due.empty()) return;
    if (!PreGameStep::TryLaunchAny()) Raise(kWorldMapEvent);
}

bool PreGameStateManager::AsksForName() {
    if (!persistence::profileRecord->playerName.empty() || !IsKnownEvent(nameChangePopupEvent)) {
        return false;
    }
    WorldMapStateManager::Instance()->onWorldMap = true;
    RaiseAfterDelay(nameChangePopupEvent);
    return true;
}

void PreGameStateManager::RaiseAfterDelay(EventName event) {
    due = event;
    AfterRealSeconds(sceneLoadingDelay, [this] { Raise(std::exchange(due, {})); });
}

}  // namespace corvane::flow
