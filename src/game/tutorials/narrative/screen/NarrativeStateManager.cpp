#include "game/analytics/public/FTUEAnalyticsData.h"
#include "game/core/states/StateManager.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/tutorials/narrative/NarrativeDataController.h"

namespace corvane::tutorials {

/// The state of the narration screen. However a restaurant's scene ends, it counts as seen and its
/// reward follows; a scene of another source leaves the restaurant's story alone.
class NarrativeStateManager : public flow::StateManager {
    COMPONENT(NarrativeStateManager, StateManager, rewardSteps)

    void Exit() override {
        StateManager::Exit();
        NarrativeDataController& story = NarrativeDataController::Me();
        INarrationDataController* source = NarrationDataResolver::Me().NarrationDataController;
        if (source != &story) {
            if (source) source->OnNarrationClosed();
            return;
        }
        const auto due = story.GetCurrentNarrativeData();
        if (due && worldmap::Place::Current() == worldmap::Place{1, 1}) {
            rewardSteps->Report(due->narrativeId);
        }
        // Its reward's popup comes once the reward is on the disk, which may be after this screen
        // has gone: the map's chain waits for it.
        const auto map = flow::WorldMapStateManager::Instance();
        story.FinishNarrative(map ? map->ShowLater() : flow::LaterShow());
    }

    Ref<analytics::FTUEAnalyticsData> rewardSteps;
};

REGISTER(NarrativeStateManager);

}  // namespace corvane::tutorials
