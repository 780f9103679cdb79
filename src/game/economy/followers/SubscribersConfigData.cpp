/*
 * Looks up follower milestones by count or by level and turns a count into progress towards the
 * next one.
 */
#include "game/economy/followers/SubscribersConfigData.h"

namespace corvane::economy {

const MilestoneRewardInfo* SubscribersConfigData::GetRewardInfoFromSubscriberCount(
    std::uint64_t count) const {
    // The last match wins, so the table must ascend.
    const MilestoneRewardInfo* reached = nullptr;
    for (const auto& milestone : MilestoneRewardsData) {
        if (milestone.milestoneSubscriberCount <= count) reached = &milestone;
    }
    return reached;
}

const MilestoneRewardInfo* SubscribersConfigData::GetRewardInfoFromMilestoneLevel(
    unsigned level) const {
    const auto found =
        std::ranges::find(MilestoneRewardsData, level, &MilestoneRewardInfo::milestoneLevel);
    return found == MilestoneRewardsData.end() ? nullptr : &*found;
}

const MilestoneRewardInfo* SubscribersConfigData::GetNextMilestone(std::uint64_t count) const {
    const auto* reached = GetRewardInfoFromSubscriberCount(count);
    return GetRewardInfoFromMilestoneLevel(reached ? reached->milestoneLevel + 1 : 1);
}

float SubscribersConfigData::CalculateProgress(std::uint64_t count) const {
    const auto* reached = GetRewardInfoFromSubscriberCount(count);
    const auto* next = GetNextMilestone(count);
    if (!next) return 1;
    // Before the first milestone, progress runs from 0. With milestones at 100 and 300, a count of
    // 150 gives 50 / 200 = 0.25; the ascending counts keep the divisor above 0.
    const std::uint64_t start = reached ? reached->milestoneSubscriberCount : 0;
    return static_cast<float>(count - start) / (next->milestoneSubscriberCount - start);
}

}  // namespace corvane::economy
