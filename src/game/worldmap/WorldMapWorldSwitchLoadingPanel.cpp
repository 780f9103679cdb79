/*
 * Closes clouds over the map when the loading signal carries true and opens them when it carries
 * false. Announce passes each change on, to a flag on the map state and to a second signal.
 * Showing is announced at once, hiding only when the opening animation has ended.
 */
#include "engine/animation/Animator.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/core/worldmap/WorldMapSignals.h"

namespace corvane::worldmap {

/// The clouds that cover the map while a world is put together.
class WorldMapWorldSwitchLoadingPanel : public Component {
    COMPONENT(WorldMapWorldSwitchLoadingPanel, Component, loadingScreen)

    void OnEnable() override {
        Subscribe(WorldMapLoadingScreenSignal::Get(),
                  &WorldMapWorldSwitchLoadingPanel::ShowHideLoading);
    }

    // Without this, a panel disabled under closed clouds would leave the map state's flag at true.
    void OnDisable() override { Announce(false); }

    void ShowHideLoading(const bool& isShown) {
        if (!isShown) {
            loadingScreen->Play("Open", {this, [this] {
                                             loadingScreen->SetActive(false);
                                             Announce(false);
                                         }});
            return;
        }
        // Clouds that are closed or closing are not played again on a repeated request, but clouds
        // that are opening are closed.
        const bool isClosed =
            loadingScreen->Object()->IsActive() && loadingScreen->CurrentState() != "Open";
        loadingScreen->SetActive(true);
        if (!isClosed) loadingScreen->Play("Close");
        Announce(true);
    }

    static void Announce(bool isVisible) {
        if (const auto map = flow::WorldMapStateManager::Instance())
            map->isLoadingScreenDisable = isVisible;
        Fire(HideWorldLoadingPanelSignal{isVisible});
    }

    Ref<Animator> loadingScreen;
};

REGISTER(WorldMapWorldSwitchLoadingPanel);

}  // namespace corvane::worldmap
