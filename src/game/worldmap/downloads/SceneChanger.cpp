#include "game/core/states/LoadSceneManager.h"
#include "game/core/worldmap/WorldMapSignals.h"

namespace corvane::worldmap {

/// Changes scene when it is told that a world has arrived.
class SceneChanger : public Component {
    COMPONENT(SceneChanger, Component, sceneName)

    void OnEnable() override {
        Subscribe(OnWorldDownloadComplete::Get(), &SceneChanger::ChangeScene);
    }
    void ChangeScene() { flow::LoadSceneManager::Instance()->LoadScene(sceneName, {}); }

    std::string sceneName = "01_PreLandingScene";
};

REGISTER(SceneChanger);

}  // namespace corvane::worldmap
