// What the developer panel may do to the race: start it afresh, and give the player fuel in the
// round being run.

#include "game/core/debug/DebugPanel.h"
#include "game/core/debug/DebugProgress.h"
#include "game/core/network/NetworkUtility.h"
#include "game/events/race/RaceEventDataManager.h"
#include "game/events/race/RaceRecords.h"

namespace corvane::race {
namespace {

const debug::ProgressReset reset({.name = "RaceEvent", .label = "Race", .reset = [] {
                                      raceRecord.Set({});
                                  }});

// Fuel below nothing is no fuel. Fuel counts only in a session that the race saw online, which
// a level's pre-level screen decides; the cheat stands for such a session while the network is on,
// so that it does not pass over the fuel without a word.
bool AddRaceCurrency(const debug::CheatInput& input) {
    if (input.whole <= 0) return false;
    if (!core::NetworkUtility::HasInternetConnectivity()) {
        Log::Info("Debug", "Race fuel needs the network");
        return false;
    }
    RaceEventDataManager& manager = RaceEventDataManager::Me();
    manager.hasInternetInSession = true;
    manager.UpdatePlayerScores(static_cast<std::uint32_t>(input.whole));
    return false;
}

const debug::DebugCheat fuel({.label = "Race fuel",
                              .kind = debug::CheatInput::Kind::Integer,
                              .order = 130,
                              .run = AddRaceCurrency,
                              .clearsUnread = true});

}  // namespace
}  // namespace corvane::race
