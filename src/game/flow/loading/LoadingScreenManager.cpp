/*
 * Turns show and hide requests into a signal, which the enabled manager answers by creating or
 * destroying its one loading screen; callers of the static functions need no reference to it.
 */
#include "game/flow/public/LoadingScreenManager.h"

#include "game/flow/loading/LoadingSignals.h"

namespace corvane::flow {

REGISTER(LoadingScreenManager);

void LoadingScreenManager::SetVisible(bool isVisible) {
    LoadingScreenEnableDisableSignalSO::Get()->Invoke(isVisible);
}

bool LoadingScreenManager::IsLoadingScreenVisible() {
    const auto manager = Instance();
    return manager && manager->shown;
}

void LoadingScreenManager::OnEnable() {
    Subscribe(LoadingScreenEnableDisableSignalSO::Get(),
              &LoadingScreenManager::OnLoadingScreenEnableDisable);
}

void LoadingScreenManager::OnLoadingScreenEnableDisable(const bool& enable) {
    // Runs for both values, so a repeated show replaces the screen instead of leaving a second one
    // behind.
    DestroyImmediate(shown);
    if (enable) shown = loadingScreen.Instantiate(this);
}

}  // namespace corvane::flow
