// The driver plays the battle pass as a player who never pays: on its screen it takes every free
// reward that waits, and it takes what an ended season still owed.

#include <string>

#include "game/core/drive/WayToMap.h"
#include "game/core/flow/StateEvent.h"

namespace corvane::drive {

namespace {

constexpr int kMostMilestones = 40;

/// The pass's screen settles before it is tapped: its bar fills first, and nothing closes it
/// meanwhile.
constexpr double kSettleSeconds = 2;

const WayToMap collectFreeRewards([](Driver& driver) {
    static double since = -1;
    if (!flow::IsStateActive("BattlePass")) {
        since = -1;
        return false;
    }
    if (since < 0) since = Clock::RealTime();
    if (Clock::RealTime() - since < kSettleSeconds) return true;  // it is busy: wait
    for (int milestone = 0; milestone < kMostMilestones; ++milestone) {
        if (!driver.TryTap("btnFree" + std::to_string(milestone))) continue;
        ++driver.progress.Count("battle_pass_claims");
        since = -1;
        return true;
    }
    return false;
});

const WayToMap collectUnclaimedRewards([](Driver& driver) {
    if (!flow::IsStateActive("BattlePassUnclaimed") || !driver.TryTap("btnCollectAll")) {
        return false;
    }
    ++driver.progress.Count("battle_pass_unclaimed");
    return true;
});

}  // namespace

}  // namespace corvane::drive
