// The driver takes the day's login reward whenever the map offers it, and counts it.

#include "game/core/drive/ChainClaim.h"
#include "game/core/drive/Command.h"
#include "game/core/drive/WayToMap.h"
#include "game/core/states/StateEvent.h"
#include "game/dailyrewards/DailyRewardSystem.h"

namespace corvane::drive {

namespace {

const flow::State kDailyRewardsState{"DailyRewards"};

}  // namespace

namespace {

const WayToMap collectDailyReward([](Driver& driver) {
    if (!flow::IsStateActive(kDailyRewardsState) || !driver.TryTap("btnCollect")) return false;
    ++driver.progress.Count("daily_rewards");
    return true;
});

/// "daily rewards next launch": the calendar stands as at the player's next launch, which offers
/// the next day, with the game still running.
const Command nextLaunch("daily rewards next launch", [](Driver&, const Arguments&) {
    auto& system = dailyrewards::DailyRewardSystem::Me();
    system.ignoreForCurrentSession = false;
    system.hasOpenedThisRun = false;
    system.HasShownRewardClaimed = false;
});

/// Opened by the map at the next launch, the calendar moves on to its day; Collect credits it, and
/// the calendar stays until it is closed.
const ChainClaim dayReward("DailyRewards", {"daily rewards next launch", "play W1R1 6", "autoplay"},
                           "btnCollect", nullptr, "btnClose");

}  // namespace

}  // namespace corvane::drive
