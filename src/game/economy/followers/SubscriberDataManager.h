#pragma once

#include "game/core/Core.h"
#include "game/economy/followers/SubscribersConfigData.h"
#include "game/persistence/Record.h"

namespace corvane::economy {

struct SubscribersData : persistence::SyncableData {
    unsigned milestoneLevel = 0;  ///< the highest reached; it never falls
    std::uint64_t subscriberCount = 0;
    std::vector<unsigned> milestoneRewadsCollectedList;
    std::uint64_t previousSubscriberCount = 0;  ///< what the milestone screen last showed
    std::uint64_t maxSubscriberCount = 0;
    bool subscriberCountReportedToAzure = false;
    std::int64_t multiplier2xEndTime = 0;
    FIELDS_WITH_BASE(SyncableData, milestoneLevel, subscriberCount, milestoneRewadsCollectedList,
                     previousSubscriberCount, maxSubscriberCount, subscriberCountReportedToAzure,
                     multiplier2xEndTime)
};
inline const persistence::SyncedRecord<SubscribersData> subscribersRecord{"SubscribersData"};

/// The player's followers: their count, what customers bring and levels stake, and the milestones.
/// Every change is saved at once.
class SubscriberDataManager : public Singleton<SubscriberDataManager> {
public:
    static constexpr char kScoreId[] = "Subscribers";

    SubscriberDataManager();

    static std::uint64_t SubscriberCount() { return subscribersRecord->subscriberCount; }
    bool FeatureUnlocked() const;

    /// These do nothing while the feature is locked. Adding also reaches milestones.
    void AddSubs(unsigned subs);
    void DeductSubs(unsigned subs);

    /// What a fully served customer brings in the current level, multipliers included.
    unsigned GetSubCountFromPatienceValue(float patience) const;
    unsigned GetSubscriberLossCountForWorld(unsigned world) const;

    static bool IsMilestoneUnlocked(unsigned level) {
        return level <= subscribersRecord->milestoneLevel;
    }
    static bool IsRewardCollected(unsigned level);
    /// Reached, but not collected.
    std::vector<MilestoneRewardInfo> GetPendingRewards() const;
    /// The level of the first pending reward, or else of the one to aim for.
    unsigned GetFirstUncollectedRewardMilestone() const;
    /// Marks the pending rewards as collected and owes them to the player; false if there are none.
    bool ClaimPendingRewards();

    /// Seeds the leaderboard with the whole count, once, and sends what waits.
    void TryPostSubscriberDataToAzure();

    /// Read once: a newer version counts from the next launch.
    SubscribersConfigData config;
};

}  // namespace corvane::economy
