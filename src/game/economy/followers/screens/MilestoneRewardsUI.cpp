/*
 * Draws a single milestone card from the data that Init stores. Init has to run first, because
 * ShowProgress measures against its start count and ShowState asks for the record of its level.
 */
#include "game/economy/followers/screens/MilestoneRewardsUI.h"

#include "game/core/helpers/TextHelpers.h"
#include "game/economy/followers/SubscriberDataManager.h"
#include "game/economy/followers/screens/SubscriberProgressUI.h"

namespace corvane::economy {

REGISTER(MilestoneRewardsUI);

void MilestoneRewardsUI::Init(const MilestoneRewardInfo& info, std::uint64_t start) {
    rewardInfo = info;
    startCount = start;
    ShowMilestoneReward(*reward, info.rewardId);
    txtMilestoneNumber->SetText(ToString(info.milestoneLevel));
    txtMilestoneSubsCount->SetText(core::FormatNumber(info.milestoneSubscriberCount));
}

void MilestoneRewardsUI::ShowProgress(std::uint64_t count) {
    const std::uint64_t end = rewardInfo.milestoneSubscriberCount;
    // An empty stretch counts as full. Without this, clamp would get its bounds in the wrong order
    // or the division below would be by zero.
    if (end <= startCount) return progressBar->SetFillAmount(1);
    const auto covered = std::clamp(count, startCount, end) - startCount;
    // From 100 to 300, a count of 150 gives 50 / 200, a quarter of the bar.
    progressBar->SetFillAmount(static_cast<float>(covered) / (end - startCount));
}

void MilestoneRewardsUI::ShowState() {
    const unsigned level = rewardInfo.milestoneLevel;
    const bool isCollected = SubscriberDataManager::IsRewardCollected(level);
    const bool isReached = SubscriberDataManager::IsMilestoneUnlocked(level);
    // Collected is tested first, since a collected milestone may also be an unlocked one.
    circleAnimator->Play(isCollected ? "Completed" : isReached ? "Active" : "Locked");
}

void MilestoneRewardsUI::Check(ContentReport& report) {
    // Names the states that ShowState and Celebrate play; a new state there belongs in this list
    // too.
    circleAnimator->RequireStates(report, {"Locked", "Activate", "Active", "Completed"});
}

}  // namespace corvane::economy
