/*
 * Walks the stored restaurants, completes those whose successor's unlock level is already passed,
 * and draws the unlock frontier back to the lowest unfinished one. Locked entries and a locked
 * current place are then corrected, and all is saved once at the end.
 */
#include "game/worldmap/ProgressRepair.h"

#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/records/GameData.h"
#include "game/persistence/worldmap/MapProgress.h"

namespace corvane::worldmap {

using persistence::gameDataRecord;

void HandleLevelCountReductionInConfig() {
    const auto table = Table();
    // A copy, so changes to the stored collection cannot disturb the loop.
    const auto entries = gameDataRecord->levelProgressData.levelProgressDetailsCollection;
    for (const persistence::LevelProgressDetails& entry : entries) {
        const unsigned id = table->GetRestaurantId(entry.world, entry.restaurant);
        if (entry.completedAllLevels || id == 0) continue;
        const auto next = table->GetNextRestaurant(entry.world, entry.restaurant).restaurant;
        // With an unlock level of 20, a stored 21 completes the restaurant and 20 does not. A
        // restaurant with no successor takes the other branch.
        if (next && std::int64_t{entry.level} > next->TargetLevelToUnlock) {
            gameDataRecord->levelProgressData.GetRestaurantProgress(entry.world, entry.restaurant)
                ->completedAllLevels = true;
            const Place successor = Place::WithId(next->RestaurantId);
            level::LevelProgressManager::UpdateProgressData(successor.world, successor.position);
        } else {
            auto& lastUnlocked = gameDataRecord->progress.lastUnlockedRestaurant;
            lastUnlocked = std::min(lastUnlocked, id);
        }
    }
    // Runs after the loop, once `lastUnlockedRestaurant` has settled.
    std::erase_if(gameDataRecord->levelProgressData.levelProgressDetailsCollection,
                  [](const auto& entry) {
                      return Place{entry.world, entry.restaurant}.IsLocked();
                  });
    if (Place::Current().IsLocked()) {
        const Place frontier = Place::LastUnlocked();
        gameDataRecord->progress.currentWorld = frontier.world;
        gameDataRecord->progress.currentRestaurant = frontier.position;
    }
    gameDataRecord.Save();
}

}  // namespace corvane::worldmap
