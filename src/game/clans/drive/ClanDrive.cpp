// In `campaign` the player is placed in a clan when clans open (the map's taps go through the
// invitation and the welcome gift), and visits it now and then; `stats` counts both.

#include "game/clans/core/ClanSystem.h"
#include "game/clans/public/ClanLiveOpsData.h"
#include "game/clans/public/ClanSignals.h"
#include "game/core/drive/CampaignTurn.h"
#include "game/core/drive/Command.h"
#include "game/core/drive/Driver.h"
#include "game/core/drive/Tutorials.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/WorldMapStateManager.h"

namespace corvane::drive {

namespace {

constexpr int kLevelsBetweenVisits = 5;

int lastVisitAt = -kLevelsBetweenVisits;

bool Visit(Driver& driver) {
    // The turn before may end while the map still plays something that holds taps.
    Command::Run(driver, "map");
    if (!flow::IsStateActive(flow::WorldMapStateManager::kState) || !driver.TryTap("btnClans"))
        return false;
    if (!driver.WaitUntil([] { return flow::IsStateActive(clans::kClansState); })) return false;
    // The clan and its members are in once the spinner has gone.
    driver.WaitUntil([] { return clans::ClanSystem::Me().CurrentClan() != nullptr; });
    driver.Wait(1);
    ++driver.progress.Count("clan_visits");
    Command::Run(driver, "map");
    return true;
}

/// The tours of the clan screen: the board's and the league's.
void MarkToursSeen() {
    auto& system = clans::ClanSystem::Me();
    system.Data().isHouseBoardFTUEComplete = true;
    system.Data().isLBQuestFTUEComplete = true;
    system.SaveData();
}

const TutorialsSeen toursSeen(MarkToursSeen);

/// "clans seen": a player who has been through the clans' opening, its tours and the welcome
/// gift, for journeys about other screens.
void MarkSeen(Driver&, const Arguments&) {
    auto& system = clans::ClanSystem::Me();
    system.Data().playedUnlockSequence = true;
    system.Data().IsFirstTimeRewardGiven = true;
    MarkToursSeen();
}

/// "clan search limit 0": a search by name asks for so many clans at most; the services refuse
/// less than one, so a search fails as if they had gone wrong.
void SetSearchLimit(Driver&, const Arguments& arguments) {
    clans::ClanLiveOpsData::Me()->SearchClanMaxResults = static_cast<int>(arguments.Number(0));
}

const Command commands[] = {{"clans seen", MarkSeen}, {"clan search limit", SetSearchLimit}};

const CampaignTurn visitClan([](Driver& driver) {
    auto& system = clans::ClanSystem::Me();
    if (!system.IsClanUnlocked() || !system.Data().playedUnlockSequence) return;
    if (driver.progress.levelsWon - lastVisitAt >= kLevelsBetweenVisits) {
        if (Visit(driver)) lastVisitAt = driver.progress.levelsWon;
    }
    driver.progress.Count("clan_joined") = system.IsInClan() ? 1 : 0;
    driver.progress.Count("clan_join_reward") = system.Data().IsFirstTimeRewardGiven ? 1 : 0;
});

}  // namespace

}  // namespace corvane::drive
