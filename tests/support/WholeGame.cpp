/*
 * Launches the game for a test and brings its player to the map with driver commands. Win plays no
 * level: it sets the state that a won one leaves, then fires the signal, loads the scene and
 * raises the event.
 */
#include "support/WholeGame.h"

#include <sys/mman.h>

#include "app/Launch.h"
#include "engine/support/Paths.h"
#include "game/core/Core.h"
#include "game/core/drive/Command.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/states/OnTop.h"
#include "game/core/states/StateEvent.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/worldmap/MapProgress.h"
#include "platform/http/Http.h"

namespace corvane::test {

void WholeGame::SetUp() {
    platform::Http::SetLockstep(true);
    // The driver counts what a player does as it goes, a level of an event on the way too.
    progress.tallyFile = memfd_create("tallies", 0);
    app::Launch({.dataFolder = Paths::Data()});
    Run({"tutorials seen", "map"});
}

void WholeGame::Run(std::initializer_list<const char*> lines) {
    for (const char* line : lines) drive::Command::Run(driver, line);
}

void WholeGame::Win(int level) {
    // Progress stands one past the level that the map still shows: Win(4) sets 5 here and 4 below.
    level::LevelProgressManager::SetLevel(level + 1);
    worldmap::Place::Current().SetShownLevel(level);
    Fire(level::LevelEndGrantSignal{.isWon = true});
    Scenes::Load("01_PreLandingScene");
    flow::Raise(flow::kPreGameEvent);
}

}  // namespace corvane::test
