// The pre-game steps that start the first restaurant's tutorials. Each passes while no flow file
// knows its event.

#include "engine/support/Preferences.h"
#include "game/analytics/public/FTUEAnalyticsData.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/core/tutorials/DueTutorials.h"
#include "game/core/upgrades/IUpgradeItems.h"
#include "game/flow/public/PreGameStep.h"
#include "game/flow/startup/PreGameStateManager.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/tutorials/Story.h"

namespace corvane::flow {
namespace {

const State kPreGameState{"PreGame"};

using level::LevelProgressManager;

const flow::Event kFirstLevelEvent{"StartFirstLevelTutorial"};
const flow::Event kPlayButtonEvent{"StartPlayButtonTutorial"};
const flow::Event kUpgradeMartEvent{"StartUpgradeMartTutorial"};
constexpr char kFirstLevelDoneKey[] = "W1R1L1";
constexpr char kPlateId[] = "Plt";
constexpr unsigned kFirstLevel = 1;
constexpr unsigned kLastPlayButtonLevel = 2;
constexpr unsigned kLastUpgradeMartLevel = 3;
constexpr float kSecondsBeforeMapTutorial = 1;

/// Empty once the player has a second restaurant.
std::optional<unsigned> LevelInFirstRestaurant() {
    const bool isFirst = LevelProgressManager::GetLastUnlockedWorld() == 1 &&
                         LevelProgressManager::GetLastUnlockedRestaurant() == 1;
    // An empty result never equals a level number, so comparisons with it fail for players who
    // have moved on.
    return isFirst ? std::optional(LevelProgressManager::GetLevel(1, 1)) : std::nullopt;
}

// Passes once the level is above 1 or the preference is set. Otherwise it reports both analytics
// assets, skipping one that does not load, and raises the event that takes the flow onward.
bool TryLaunchFirstLevel() {
    if (!IsKnownEvent(kFirstLevelEvent) || LevelInFirstRestaurant() != kFirstLevel ||
        Preferences::GetInt(kFirstLevelDoneKey) != 0) {
        return false;
    }
    for (const char* name : {"ftuePlayLevelAnalyticsData", "ftueStartLevelAnalyticsData"}) {
        const auto steps = Resources::Load<analytics::FTUEAnalyticsData>(name);
        if (steps) steps->Report(kFirstLevel);
    }
    Raise(kPreGameState, kFirstLevelEvent);
    return true;
}

// Picks by level: 1 and 2 can give only the play button tutorial, 3 only the upgrade one, and
// later levels none. A player at level 2 who has been taught the play button therefore gets
// nothing until level 3.
EventName DueMapTutorial() {
    const auto level = LevelInFirstRestaurant();
    if (!level || level > kLastUpgradeMartLevel) return {};
    if (level <= kLastPlayButtonLevel) {
        return tutorials::IsTaught(tutorials::kPlayButtonPref) ? EventName() : kPlayButtonEvent;
    }
    if (tutorials::IsTaught(tutorials::kUpgradeMartPref)) return {};
    const auto plate = upgrades::FindUpgradeItem(kPlateId);
    // The upgrade tutorial needs an item that has never been upgraded; a missing item or one
    // already at upgrade 1 gives no event.
    return plate && plate->currentUpgrade == 0 ? kUpgradeMartEvent : EventName();
}

/// A story that is due comes first; when it closes, the pre-game steps run again. The tutorial
/// holds the taps itself from the moment it opens.
void TellStoryOrStart(const EventName& tutorial) {
    // The tutorial passed in is dropped here, not queued: the steps that run after the story work
    // out afresh which one is due.
    if (tutorials::IsStoryDue()) return tutorials::TellDueStory();
    Raise(kPreGameState, tutorial);
}

bool TryLaunchMapTutorial() {
    const EventName tutorial = DueMapTutorial();
    // With nothing due the name is empty, and this check is also what turns that into a pass.
    if (!IsKnownEvent(tutorial)) return false;
    WorldMapStateManager::Instance()->AnnounceArrival();
    // The wait outlives this call, so the lambda keeps its own copy of the event. Whether a story
    // is due is asked only when the second is over.
    FindObjectOfType<PreGameStateManager>()->AfterRealSeconds(
        kSecondsBeforeMapTutorial, [tutorial] { TellStoryOrStart(tutorial); });
    return true;
}

// The place decides the order, so at level 1 the map step gets its turn only if the first-level
// step has passed.
const PreGameStep firstLevelStep(PreGamePlace::FirstLevelTutorial, TryLaunchFirstLevel);
const PreGameStep mapTutorialStep(PreGamePlace::MapTutorial, TryLaunchMapTutorial);

}  // namespace
}  // namespace corvane::flow
