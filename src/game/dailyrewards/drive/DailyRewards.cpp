// The driver takes the day's login reward whenever the map offers it, and counts it.

#include "game/core/drive/WayToMap.h"
#include "game/core/flow/StateEvent.h"

namespace corvane::drive {

namespace {

const WayToMap collectDailyReward([](Driver& driver) {
    if (!flow::IsStateActive("DailyRewards") || !driver.TryTap("btnCollect")) return false;
    ++driver.progress.Count("daily_rewards");
    return true;
});

}  // namespace

}  // namespace corvane::drive
