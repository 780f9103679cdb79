// In `campaign` the player reads the clan board now and then, between the visits to the clan;
// `stats` counts the looks and the entries last seen.

#include "game/clans/board/ClanBoardDataCache.h"
#include "game/clans/core/ClanSystem.h"
#include "game/clans/public/ClanSignals.h"
#include "game/core/drive/CampaignTurn.h"
#include "game/core/drive/Command.h"
#include "game/core/drive/Driver.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/WorldMapStateManager.h"

namespace corvane::drive {

namespace {}  // namespace
namespace {

constexpr int kLevelsBetweenLooks = 5;
/// Levels after a clan visit, so that the two never come on one turn.
constexpr int kLookOffset = 2;

int lastLookAt = -kLevelsBetweenLooks;

bool Look(Driver& driver) {
    // The turn before may end while the map still plays something that holds taps.
    Command::Run(driver, "map");
    if (!flow::IsStateActive(flow::WorldMapStateManager::kState) || !driver.TryTap("btnClans"))
        return false;
    if (!driver.WaitUntil([] { return flow::IsStateActive(clans::kClansState); })) return false;
    driver.WaitUntil([] { return clans::ClanSystem::Me().CurrentClan() != nullptr; });
    if (driver.TryTap("tabBoard")) {
        driver.Wait(3);
        ++driver.progress.Count("board_looks");
        driver.progress.Count("board_entries") =
            static_cast<int>(clans::board::ClanBoardDataCache::Me().Count());
    }
    Command::Run(driver, "map");
    return true;
}

const CampaignTurn lookAtBoard([](Driver& driver) {
    auto& system = clans::ClanSystem::Me();
    if (!system.IsClanUnlocked() || !system.Data().playedUnlockSequence || !system.IsInClan())
        return;
    if ((driver.progress.levelsWon + kLookOffset) % kLevelsBetweenLooks != 0) return;
    if (driver.progress.levelsWon == lastLookAt) return;
    if (Look(driver)) lastLookAt = driver.progress.levelsWon;
});

}  // namespace
}  // namespace corvane::drive
