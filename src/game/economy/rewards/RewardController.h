#pragma once

#include "game/core/data/GenericDictionaryMap.h"
#include "game/core/services/Singleton.h"
#include "game/economy/rewards/PendingRewards.h"
#include "game/persistence/economy/RewardSignals.h"

namespace corvane::economy {

/// Holds the reward catalogue, and hands what the reward signals ask for to the handlers.
class RewardController : public core::Singleton<RewardController> {
public:
    RewardController();

    /// The members of a group, or the one reward. What is unknown is logged and left out.
    std::vector<Reward> GetRewards(const std::string& rewardOrGroupId);
    /// The reward of this id, never a group's.
    std::optional<Reward> FindReward(const std::string& id);
    /// Whether the id is a reward or a group: for the content checks of features that name one.
    bool IsKnown(const std::string& rewardOrGroupId);
    /// Credits a reward of the pending list, and takes it off the list once it is paid. One that
    /// fails stays there, to be tried again at the next visit of the map; only one that names
    /// nothing known is dropped, and said so in the log. With `tellAs`, it is told so to analytics
    /// once the grant is written: kept to be told in the same step, it is told at the next visit of
    /// the map should a kill come in between.
    void PayDue(const std::string& id, const RewardAction& onFailure = {},
                const std::optional<ClaimReport>& tellAs = std::nullopt);

private:
    void OnTrigger(const TriggerRewardSignal& signal);
    void OnDynamic(const DynamicRewardSignal& signal);
    void CollectPending();
    void LoadCatalogueIfNeeded();
    void OnCatalogueUpdated();

    core::GenericDictionaryMap<std::string, Reward> rewards;
    core::GenericDictionaryMap<std::string, RewardGroup> rewardGroups;
    bool isStale = true;
};

}  // namespace corvane::economy
