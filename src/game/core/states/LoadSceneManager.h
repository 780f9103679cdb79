#pragma once

#include "game/core/Core.h"

namespace corvane::flow {

/// Every change of scene after start-up goes through here.
class LoadSceneManager : public SceneSingleton<LoadSceneManager> {
    COMPONENT(LoadSceneManager, SceneSingleton<LoadSceneManager>, holdSeconds)

public:
    /// `done` hears whether the scene was loaded; if not, the old one is still there and the
    /// loading screen is gone. It falls silent if its owner went with the old scene.
    void LoadScene(std::string sceneName, Action<bool> done, bool showLoadingScreen = true);

private:
    Routine Load(std::string sceneName, Action<bool> done, bool showLoadingScreen);

    float holdSeconds = 1;  ///< how long the full bar stays, while the new scene settles
    int lastCoveredLoad = 0;
};

}  // namespace corvane::flow
