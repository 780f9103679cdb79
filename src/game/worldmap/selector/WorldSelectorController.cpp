/*
 * Builds the selector's buttons in the order of the world data and tells each one which world is
 * shown and which world comes before it. From then on the buttons handle their own taps and
 * signals. The panel itself only mirrors download signals on its bar and closes when the loading
 * screen signal comes.
 */
#include "engine/ui/Slider.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/states/StateEvent.h"
#include "game/core/ui/UI.h"
#include "game/worldmap/WorldMapController.h"
#include "game/worldmap/selector/WorldSelectorButtonController.h"

namespace corvane::worldmap {

/// The panel with a button for each world. It closes when the map begins to change worlds.
class WorldSelectorController : public ui::UI {
    COMPONENT(WorldSelectorController, UI, worldMapData, ButtonControllerPrefab, buttonContainer,
              downloadProgressUI)

    void OnInitialize() override {
        const auto map = FindObjectOfType<WorldMapController>();
        // With no map in the scene, the player's current place says which world counts as shown.
        const unsigned shownWorld = (map ? map->Shown() : Place::Current()).world;
        std::string previousName;
        for (const WorldMapData& world : worldMapData->WorldData) {
            ButtonControllerPrefab.Instantiate(buttonContainer)
                ->Initialize(world, shownWorld, previousName);
            // Set after the button is made: of worlds A, B and C, C is given B's name, and A an
            // empty one.
            previousName = world.GetLocalizedWorldName();
        }
        worldMapData->moreComingSoonPrefab.Instantiate(buttonContainer);
        Fire(analytics::ButtonClickValues{{"world_selector", "home_screen"}});
    }

    void OnEnable() override {
        Subscribe(&WorldSelectorController::OnTracked);
        Subscribe(WorldMapLoadingScreenSignal::Get(), [] { flow::Close(kWorldSelectorState); });
    }

    void OnTracked(const WorldDownloadTrackerSignal& signal) {
        // Unlike the buttons, the bar does not look at the world's id: it follows whichever
        // tracker signals.
        downloadProgressUI->SetActive(signal.tracker.IsRunning());
        downloadProgressUI->SetValue(signal.tracker.progress);
    }

    Ref<WorldMapDataSO> worldMapData;
    Template<WorldSelectorButtonController> ButtonControllerPrefab;
    Ref<GameObject> buttonContainer;
    Ref<Slider> downloadProgressUI;
};

REGISTER(WorldSelectorController);

}  // namespace corvane::worldmap
