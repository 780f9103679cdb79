#pragma once

#include "game/core/economy/EconomyEvents.h"
#include "game/core/signals/Channel.h"
#include "game/persistence/economy/Reward.h"

namespace corvane::economy {

using RewardAction = engine::Action<const Reward&>;

/// Grants a reward or a group of the catalogue at once, with no popup. Exactly one callback runs
/// once all are granted: success with the first reward, or failure, also for an unknown id.
struct TriggerRewardSignal {
    std::string rewardOrGroupId;
    RewardAction OnSuccessCallback{};
    RewardAction OnFailedCallback{};
};

/// Told once a reward or group of the catalogue that `TriggerRewardSignal` asked for has been
/// credited whole, after its success callback. A grant that fails is never told.
struct RewardCreditedSignal {
    std::string rewardOrGroupId;
};

/// The same for rewards that are made in code.
struct DynamicRewardSignal {
    Reward dynamicReward;
    std::vector<Reward> otherRewards{};
    RewardAction OnSuccessCallback{};
    RewardAction OnFailedCallback{};
};

/// The rewards of the open popup are on the pending list, so their source may count them as
/// claimed.
struct AddedRewardsToList {};

/// The player tapped Collect: counters start to count. The grant itself may still be to come.
struct RewardCollectedSignal {
    std::uint32_t quantity = 0;
    RewardType rewardType = RewardType::None;
    persistence::BoosterTypes boosterType = persistence::BoosterTypes::None;
    /// Where a currency counter starts; without it, at the wallet's balance.
    std::optional<std::uint32_t> initialCount{};
};

/// The reward of a narration step is safe with the player.
CHANNEL(NarrativeProgressSignal);

}  // namespace corvane::economy
