#pragma once

#include "game/core/Core.h"

namespace corvane::flow {

/// Makes and destroys the loading screen as `LoadingScreenEnableDisableSignalSO` says.
class LoadingScreenManager : public SceneSingleton<LoadingScreenManager> {
    COMPONENT(LoadingScreenManager, SceneSingleton<LoadingScreenManager>, loadingScreen)

public:
    /// Invokes the channel. Showing again starts a new screen with an empty bar.
    static void SetVisible(bool isVisible);
    static bool IsLoadingScreenVisible();

private:
    void OnEnable() override;
    void OnLoadingScreenEnableDisable(const bool& enable);

    Template<> loadingScreen;
    Ref<GameObject> shown;
};

/// Shows or hides the loading screen that covers scene changes.
void SetLoadingScreenVisible(bool isVisible);
bool IsLoadingScreenVisible();

}  // namespace corvane::flow
