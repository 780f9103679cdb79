#include "game/core/states/StateManager.h"
#include "game/core/worldmap/WorldMapSignals.h"

namespace corvane::worldmap {

/// Tells of a new restaurant's download. Its unlocking goes on once this closes, by any road.
class DownloadInfoPopupStateManager : public flow::StateManager {
    COMPONENT(DownloadInfoPopupStateManager, StateManager)

    void Exit() override {
        StateManager::Exit();
        Fire<OnCloseDownloadInfoPopup>();
    }
};
REGISTER(DownloadInfoPopupStateManager);

}  // namespace corvane::worldmap
