#include "game/economy/rewards/popup/RewardStateManager.h"

#include <algorithm>

#include "game/economy/public/Grant.h"
#include "game/economy/rewards/PendingRewards.h"
#include "game/economy/rewards/RewardAnalytics.h"
#include "game/economy/rewards/RewardController.h"
#include "game/economy/rewards/popup/MilestoneRewardsUi.h"
#include "game/persistence/economy/RewardSignals.h"

namespace corvane::economy {

REGISTER(RewardStateManager);
REGISTER(DynamicRewardStateManager);

void RewardStateManager::Enter(const flow::StateEvent& event) {
    shown = CurrentReward::Instance();
    if (shown.Ids().empty()) {
        Log::Error("Rewards", "Reward Id is null.");
        return Close();
    }
    const auto isEmpty = [](const std::string& id) {
        return RewardController::Me().GetRewards(id).empty();
    };
    if (std::ranges::all_of(shown.Ids(), isEmpty)) {
        // Nothing to show or give: no popup, and no claim left to collect on the map.
        for (const std::string& id : shown.Ids()) PendingRewards::Remove(id);
        CurrentReward::Instance() = {.dynamicReward = shown.dynamicReward};
        shown = {};
        return Close();
    }
    PendingRewards::Ensure(shown.Ids(), {shown.source, shown.extraValues, shown.claim});
    Fire<AddedRewardsToList>();

    StateManager::Enter(event);
    if (const auto popup = Screen<MilestoneRewardsUi>(); popup && collectsAfter > 0) {
        AfterRealSeconds(collectsAfter, {popup, [popup] { popup->CollectReward(); }});
    }
}

void RewardStateManager::Exit() {
    StateManager::Exit();
    CurrentReward& current = CurrentReward::Instance();
    if (current.Ids() == shown.Ids()) current = {.dynamicReward = current.dynamicReward};
    for (const std::string& id : shown.Ids()) {
        Run({.name = "reward_shown", .Execute = [&] { GiveRewards(id); }});
    }
    shown = {};
}

void RewardStateManager::GiveRewards(const std::string& rewardId) {
    const auto logFailure = [](const Reward& reward) {
        Log::Warning("Rewards", "Failed to give rewards: " + ToJson(reward).Dump());
    };
    // Off the pending list once paid, and told then, as its source tells it: every id of the
    // popup under the same claim. One that fails is tried again on the map.
    RewardController::Me().PayDue(rewardId, logFailure,
                                  ClaimReport{shown.source, shown.extraValues, shown.claim});
}

void DynamicRewardStateManager::Exit() {
    StateManager::Exit();
    CurrentReward::Instance().dynamicReward.reset();
}

}  // namespace corvane::economy
