#pragma once

#include "game/persistence/economy/Reward.h"
#include "game/persistence/records/Currency.h"

namespace corvane::economy {

/// What the next reward popup shows.
struct CurrentReward {
    static CurrentReward& Instance();

    /// `rewardId` if it is set, else those of `rewardIds` that are not empty.
    std::vector<std::string> Ids() const;

    /// A reward or group of the catalogue.
    std::string rewardId{};
    std::vector<std::string> rewardIds{};
    /// For analytics.
    std::string source{};
    std::string subSource{};
    std::string extraValues{};
    std::optional<Reward> dynamicReward{};
    /// The box that the rewards come in: "bronze", "silver", "gold" or none.
    std::string rewardBoxId{};
    /// The one thing that they are claimed for, when the services count some of them once for it
    /// (see `CreditedFor`).
    std::string claim{};
};

inline constexpr char kStoreAdRewardMode[] = "ad_watch ";
inline constexpr char kStreakRewardMode[] = "stalker_streak";

/// Makes these rewards the player's for good, and the content of the next popup. Call it in the
/// same `persistence::Transaction` as the save that they are claimed, then raise
/// `kShowRewardsEvent`: they are granted exactly once, when the popup closes or else on a later
/// visit to the map, whenever the game is killed.
void ClaimRewards(CurrentReward claim);

/// Money about to be granted for the reward popup to present: until it is collected there, the
/// wallet's counters elsewhere show no more of this currency than the balance now, so that none of
/// them counts up as it is granted and back down when the popup opens. A popup's collect lets them
/// count to the whole balance, as does `ReleaseShownBalance` when nothing comes to present.
void HoldShownBalance(persistence::CurrencyTypes type);
void ReleaseShownBalance();

/// The box in which a milestone's reward comes.
struct RewardBoxToMilestoneIdMap {
    int milestoneId = 0;
    std::string rewardBoxId;
    FIELDS(milestoneId, rewardBoxId)
};

/// Empty if the milestone has no box.
std::string RewardBoxOf(const std::vector<RewardBoxToMilestoneIdMap>& boxes, int milestoneId);

}  // namespace corvane::economy
