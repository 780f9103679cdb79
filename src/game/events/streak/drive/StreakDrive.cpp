// The win streak in the driver: a player who never pays watches the free ad that keeps a broken
// streak, and claims the milestone the streak screen offers; `stats` counts both.

#include "game/core/drive/CampaignTurn.h"
#include "game/core/drive/Command.h"
#include "game/core/drive/Driver.h"
#include "game/core/drive/WayToMap.h"
#include "game/core/states/StateEvent.h"
#include "game/events/streak/SEDataSystem.h"

namespace corvane::drive {

namespace {

const flow::State kStreakRestoreState{"StreakRestore"};

}  // namespace

namespace {

using streak::SEDataSystem;

/// "streak seen": a player who has seen the streak's unlock and needs it no more; its weekly
/// windows still open by themselves.
void MarkSeen(Driver&, const Arguments&) {
    SEDataSystem::Data().playedUnlockSequence = true;
    SEDataSystem::SaveData();
}

const Command commands[] = {{"streak seen", MarkSeen}};

/// The restore popup's ad is free: watch it, and the confirmation leads on.
const WayToMap restore([](Driver& driver) {
    if (!flow::IsStateActive(kStreakRestoreState) || !driver.TryTap("btnWatchAd")) return false;
    driver.progress.Count("streak_restores") += 1;
    return true;
});

/// Milestones whose reward was claimed, wherever it was: the map's `map` claims what the streak
/// screen offers.
const CampaignTurn claims([](Driver& driver) {
    static std::int64_t lastClaim = 0;
    const std::int64_t claim = SEDataSystem::Data().rewardClaimedTime;
    if (claim != 0 && claim != lastClaim) driver.progress.Count("streak_claims") += 1;
    lastClaim = claim;
    driver.progress.Count("streak_best") = std::max<int>(
        driver.progress.Count("streak_best"), static_cast<int>(SEDataSystem::Data().currentStreak));
});

}  // namespace

}  // namespace corvane::drive
