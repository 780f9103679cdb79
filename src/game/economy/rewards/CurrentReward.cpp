/*
 * Holds the one shared `CurrentReward` that the popup presents and records claims. `ClaimRewards`
 * writes a claim to both `PendingRewards` and that shared instance.
 */
#include "game/economy/public/CurrentReward.h"

#include <algorithm>

#include "game/core/services/Singleton.h"
#include "game/economy/rewards/PendingRewards.h"

namespace corvane::economy {

CurrentReward& CurrentReward::Instance() {
    struct Holder : core::Singleton<Holder> {
        CurrentReward current;
    };
    return Holder::Me().current;
}

// A set `rewardId` wins outright, and `rewardIds` is then ignored. The result can be empty.
std::vector<std::string> CurrentReward::Ids() const {
    if (!rewardId.empty()) return {rewardId};
    std::vector<std::string> ids = rewardIds;
    std::erase(ids, "");
    return ids;
}

void ClaimRewards(CurrentReward claim) {
    // Must precede the move below, which empties the claim's strings.
    PendingRewards::Add(claim.Ids(), {claim.source, claim.extraValues, claim.claim});
    CurrentReward::Instance() = std::move(claim);
}

// If a milestone is listed twice, the first entry wins.
std::string RewardBoxOf(const std::vector<RewardBoxToMilestoneIdMap>& boxes, int milestoneId) {
    const auto box = std::ranges::find(boxes, milestoneId, &RewardBoxToMilestoneIdMap::milestoneId);
    return box == boxes.end() ? "" : box->rewardBoxId;
}

}  // namespace corvane::economy
