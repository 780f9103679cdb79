#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/persistence/economy/Reward.h"

namespace corvane::economy {

/// The members of a group of the reward catalogue, or the one reward. What is unknown is logged
/// and left out.
std::vector<Reward> RewardsOf(const std::string& rewardOrGroupId);
/// The reward of this id, never a group's.
std::optional<Reward> FindReward(const std::string& id);
/// Whether the id is a reward or a group: for the content checks of features that name one.
bool IsKnownReward(const std::string& rewardOrGroupId);

}  // namespace corvane::economy
