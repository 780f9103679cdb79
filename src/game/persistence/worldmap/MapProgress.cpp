/*
 * Answers where the player stands on the map by joining the mapping table, which turns global ids
 * into world and position and back, with the saved game record. A `Place` holds just those two
 * numbers and looks the rest up on each call, so its answers follow the record. The shown level is
 * kept apart, in the device preferences.
 */
#include "game/persistence/worldmap/MapProgress.h"

#include "engine/support/Preferences.h"
#include "game/core/content/ContentLabels.h"
#include "game/persistence/records/GameData.h"
#include "game/persistence/sync/WorldRestaurantDataSync.h"
#include "platform/bundles/ContentBundles.h"

namespace corvane::worldmap {

using persistence::gameDataRecord;

namespace {

std::string ShownLevelKey(Place place) {
    return Format("CurrentLevel-{0}{1}", place.world, place.position);
}

}  // namespace

Shared<persistence::WorldWiseRestaurantMappings> Table() {
    return persistence::WorldRestaurantDataSync::LiveOpsData();
}

Place Place::WithId(unsigned restaurantId) {
    const auto [world, position] = Table()->GetLocalRestaurantDetails(restaurantId);
    return {world, position};
}

Place Place::Current() {
    return {gameDataRecord->progress.currentWorld, gameDataRecord->progress.currentRestaurant};
}

Place Place::LastUnlocked() { return WithId(gameDataRecord->progress.lastUnlockedRestaurant); }

unsigned Place::Id() const { return Table()->GetRestaurantId(world, position); }
std::string Place::Label() const { return content::RestaurantLabel(world, position); }
bool Place::IsDownloaded() const { return platform::ContentBundles::IsOnDevice(Label()); }
// Compares global ids, so ids must rise in the order of unlocking: with 5 unlocked last, 5 is open
// and 6 is locked.
bool Place::IsLocked() const { return Id() > gameDataRecord->progress.lastUnlockedRestaurant; }
int Place::Level() const { return gameDataRecord->levelProgressData.GetLevel(world, position); }

int Place::NarrativeId() const {
    return gameDataRecord->levelProgressData.GetNarrativeId(world, position);
}

int Place::ShownLevel() const { return Preferences::GetInt(ShownLevelKey(*this), 1); }
void Place::SetShownLevel(int level) const { Preferences::SetInt(ShownLevelKey(*this), level); }

// With 7 to play next, a stored 9 drops to 7, while a stored 4 stays so that the steps from 4 can
// still be animated. The key is tested first because a missing one reads as 1, which would look
// like progress to catch up on.
void Place::RepairShownLevel() const {
    if (!Preferences::HasKey(ShownLevelKey(*this)) || ShownLevel() > Level())
        SetShownLevel(Level());
}

bool CanSeeWorld(unsigned world) {
    const std::int64_t lastUnlocked = gameDataRecord->progress.lastUnlockedWorld;
    return world <= lastUnlocked + Table()->MaxNumberOfWorldsToPreview &&
           world <= Table()->LastWorldToShow;
}

}  // namespace corvane::worldmap
