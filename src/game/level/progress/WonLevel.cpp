#include "game/level/progress/WonLevel.h"

#include "game/core/Core.h"
#include "game/economy/public/Grant.h"
#include "game/persistence/Record.h"
#include "game/persistence/economy/LifeSystem.h"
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

/// Passes a won level whose win screen the game went away before.
class LevelDataFix : public Component {
    COMPONENT(LevelDataFix, Component)

    void Start() override {
        if (markRecord->isMarked && !IsMarkedHere()) {
            // The player has moved on since, by another way: the mark is spent.
            *markRecord = {};
            markRecord.Save();
        }
        PassWonLevel();
    }
};
REGISTER(LevelDataFix);

}  // namespace corvane::level
