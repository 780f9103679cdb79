// What the developer panel may do to the race: start it afresh, and give the player fuel in the
// round being run.

#include "game/debug/public/DebugPanel.h"
#include "game/debug/public/DebugProgress.h"
#include "game/events/race/RaceEventDataManager.h"
#include "game/events/race/RaceRecords.h"

namespace corvane::race {
namespace {

const debug::ProgressReset reset({.name = "RaceEvent", .label = "Race", .reset = [] {
                                      raceRecord.Set({});
                                  }});

// Fuel below nothing is no fuel.
bool AddRaceCurrency(const debug::CheatInput& input) {
    if (input.whole > 0) {
        RaceEventDataManager::Me().UpdatePlayerScores(static_cast<std::uint32_t>(input.whole));
    }
    return false;
}

const debug::DebugCheat fuel({.label = "Race fuel",
                              .kind = debug::CheatInput::Kind::Integer,
                              .order = 130,
                              .run = AddRaceCurrency});

}  // namespace
}  // namespace corvane::race
