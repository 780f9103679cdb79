#pragma once

#include "engine/Engine.h"

namespace corvane::economy {

struct MilestoneRewardInfo {
    unsigned milestoneLevel = 0;  ///< 1, 2, 3...
    std::uint64_t milestoneSubscriberCount = 0;
    std::string rewardId;
    FIELDS(milestoneLevel, milestoneSubscriberCount, rewardId)
};

/// A number of followers for each kind of level.
struct SubsByLevelType {
    unsigned subscribersForStoryLevel = 0;
    unsigned subscribersForInfiniteLevel = 0;
    unsigned subscribersForHardLevel = 0;
    FIELDS(subscribersForStoryLevel, subscribersForInfiniteLevel, subscribersForHardLevel)
};

/// What a customer brings who is served with at least this much patience left.
struct SubsGainInfo : SubsByLevelType {
    float patienceUpto = 0;
    FIELDS_WITH_BASE(SubsByLevelType, patienceUpto)
};

/// What a level of this world puts at stake.
struct SubsLossInfo : SubsByLevelType {
    unsigned worldNumber = 0;
    FIELDS_WITH_BASE(SubsByLevelType, worldNumber)
};

struct SubscriberSettings {
    int unlockLevel = 0;            ///< in the first restaurant
    std::string deductSubscribers;  ///< "true" switches the stakes on
    FIELDS(unlockLevel, deductSubscribers)
};

/// The follower tables. A lookup gives null where there is no such milestone.
struct SubscribersConfigData {
    std::vector<MilestoneRewardInfo> MilestoneRewardsData;  ///< in ascending order
    std::vector<SubsGainInfo> SubscribersGainData;
    std::vector<SubsLossInfo> SubscribersLossData;
    std::vector<SubscriberSettings> Settings;  ///< only the first counts
    FIELDS(MilestoneRewardsData, SubscribersGainData, SubscribersLossData, Settings)

    /// The highest milestone that this count reaches.
    const MilestoneRewardInfo* GetRewardInfoFromSubscriberCount(std::uint64_t count) const;
    const MilestoneRewardInfo* GetRewardInfoFromMilestoneLevel(unsigned level) const;
    /// The first milestone that this count does not reach.
    const MilestoneRewardInfo* GetNextMilestone(std::uint64_t count) const;
    /// How far the count is from the milestone it has reached to the next; 1 beyond the last.
    float CalculateProgress(std::uint64_t count) const;
};

}  // namespace corvane::economy
