// In `campaign` the player collects the chest of each league round that their house finished, from
// the clan screen's quests tab, where the round's outcome is offered. `stats` counts the chests.

#include "game/clans/league/League.h"
#include "game/clans/public/ClanSignals.h"
#include "game/core/drive/CampaignTurn.h"
#include "game/core/drive/Command.h"
#include "game/core/drive/Driver.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/WorldMapStateManager.h"

namespace corvane::drive {

namespace {

constexpr double kChestShowsFor = 5.5;
constexpr double kHudSettles = 5;

const CampaignTurn claimChests([](Driver& driver) {
    if (!clans::league::LeagueService::Me().IsRewardPending() ||
        !flow::IsStateActive(flow::WorldMapStateManager::kState))
        return;
    // The map's counters may still be moving over the house's icon.
    if (!driver.WaitUntil([&driver] { return driver.TryTap("btnClans"); }, kHudSettles)) return;
    if (driver.WaitUntil([] { return flow::IsStateActive(clans::kClansState); })) {
        driver.Wait(1);
        if (driver.TryTap("tabQuests") && driver.WaitUntil([] {
                return flow::IsStateActive(clans::league::kLeagueRewardState);
            })) {
            driver.Wait(kChestShowsFor);
            if (driver.TryTap("btnCollect")) ++driver.progress.Count("league_chests");
        }
    }
    Command::Run(driver, "map");
});

}  // namespace

}  // namespace corvane::drive
