#include "game/level/progress/WonLevel.h"

#include "game/core/Core.h"
#include "game/economy/public/Grant.h"
#include "game/persistence/Record.h"
#include "game/persistence/economy/LifeSystem.h"
#include "game/persistence/entry/GameModule.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/records/GameData.h"

namespace corvane::level {

namespace {

using Progress = LevelProgressManager;

/// The story level whose win is paid and whose passing is still due.
struct WonLevelMark {
    bool isMarked = false;
    unsigned world = 0;
    unsigned restaurant = 0;
    unsigned level = 0;
    FIELDS(isMarked, world, restaurant, level)
};

const persistence::Record<WonLevelMark> markRecord{"WonLevelMark"};

bool IsMarkedHere() {
    const WonLevelMark& mark = *markRecord;
    return mark.isMarked && mark.world == Progress::GetCurrentWorld() &&
           mark.restaurant == Progress::GetCurrentRestaurant() &&
           mark.level == Progress::GetLevel();
}

}  // namespace

void MarkWonLevel() {
    *markRecord = {.isMarked = true,
                   .world = Progress::GetCurrentWorld(),
                   .restaurant = Progress::GetCurrentRestaurant(),
                   .level = Progress::GetLevel()};
    markRecord.Save();
}

void PassWonLevel() {
    if (markRecord->isMarked && !IsMarkedHere()) {
        // The player has moved on since, by another way: the mark is spent.
        *markRecord = {};
        markRecord.Save();
    }
    economy::Run({.name = "level_win",
                  .Query = [] { return IsMarkedHere(); },
                  .Execute =
                      [] {
                          ++persistence::gameDataRecord->analyticsData.totalLevelsWonToday;
                          Progress::IncrementLevel();
                          economy::LifeSystem::Me().GiveLifeBack();
                          *markRecord = {};
                          markRecord.Save();
                      }});
}

/// Passes a won level whose win screen the game went away before. It comes alive before the
/// features that settle a season, an event or a day, so that what the level earned counts in the
/// period it was played.
const persistence::GameModule wonLevelModule({.name = "WonLevel", .forceResolve = &PassWonLevel});

}  // namespace corvane::level
