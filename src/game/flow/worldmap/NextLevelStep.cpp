// The popup chain's last word: after a played level, the map offers the next one by itself.

#include "game/content/public/DownloadSignals.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/persistence/economy/LifeSystem.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/remote/DataController.h"
#include "game/persistence/remote/LevelSettings.h"

namespace corvane::flow {
namespace {

const flow::Event kPlayButtonClickedEvent{"OpenPreLevel"};

// The label is built from the current world and restaurant, so the answer concerns where the
// player stands now.
bool IsRestaurantDownloaded() {
    using level::LevelProgressManager;
    return content::IsDownloaded(content::RestaurantLabel(
        LevelProgressManager::GetCurrentWorld(), LevelProgressManager::GetCurrentRestaurant()));
}

// Being a static object, the step joins the chain at startup, under the place called NextLevel.
const AutoPopupStep step("NextLevel", [](WorldMapStateManager& map) {
    const bool isDue =
        map.hasReturnedfromGameplay && economy::LifeSystem::Me().CanPlay() &&
        persistence::DataController<persistence::FlowChangeLiveOps>::Data()->canAutoShowNextLevel;
    if (!isDue) return AutoPopupResult::Pass;
    // Cleared before the download check, so a return from a level is used up even if the
    // restaurant is not there yet. While the step is not due the flag stays, and a player without
    // lives can still get the offer on a later run.
    map.hasReturnedfromGameplay = false;
    if (!IsRestaurantDownloaded()) return AutoPopupResult::Pass;
    map.Raise(kPlayButtonClickedEvent);
    return AutoPopupResult::Shown;
});

}  // namespace
}  // namespace corvane::flow
