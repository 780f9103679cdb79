/*
 * Turns show and hide requests into a signal, which the enabled instance answers by making or
 * destroying the screen object. Visibility is read from that object, so it is false while there is
 * no instance.
 */
#include "game/core/states/LoadingScreenManager.h"

#include "game/core/states/LoadingSignals.h"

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
    // The old screen goes first on either value, so a second true replaces it instead of stacking
    // another.
    DestroyImmediate(shown);
    if (enable) shown = loadingScreen.Instantiate(this);
}

void SetLoadingScreenVisible(bool isVisible) { LoadingScreenManager::SetVisible(isVisible); }

bool IsLoadingScreenVisible() { return LoadingScreenManager::IsLoadingScreenVisible(); }

}  // namespace corvane::flow
