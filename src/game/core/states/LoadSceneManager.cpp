#include "game/core/states/LoadSceneManager.h"

#include "game/core/states/LoadingScreenDataSO.h"
#include "game/core/states/LoadingScreenManager.h"

namespace corvane::flow {

REGISTER(LoadSceneManager);

void LoadSceneManager::LoadScene(std::string sceneName, Action<bool> done, bool showLoadingScreen) {
    Log::Info("Flow", "Load scene: " + sceneName);
    StartRoutine(Load(std::move(sceneName), std::move(done), showLoadingScreen));
}

Routine LoadSceneManager::Load(std::string sceneName, Action<bool> done, bool showLoadingScreen) {
    auto& data = LoadingScreenDataSO::Me();
    const int number = showLoadingScreen ? ++lastCoveredLoad : 0;
    if (showLoadingScreen) {
        data.UpdateData(0);
        LoadingScreenManager::SetVisible(true);
        co_await NextFrame();
    }
    const auto load = Scenes::LoadAsync(sceneName);
    // Looked at once the frame's routines are through, so that a scene that came in this frame
    // is seen in it, and the hold runs from there.
    while (!load->IsDone()) {
        if (showLoadingScreen) data.UpdateData(load->progress);
        co_await EndOfFrame();
    }
    if (showLoadingScreen && !load->hasFailed) {
        data.UpdateData(1);
        co_await RealSeconds(holdSeconds);  // real time: a level may be left while it is paused
    }
    // The screen of a later load is that load's to hide.
    if (showLoadingScreen && number == lastCoveredLoad) LoadingScreenManager::SetVisible(false);
    done(!load->hasFailed);
}

}  // namespace corvane::flow
