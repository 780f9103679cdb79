/*
 * Finds the reward for a kind of login in the remote settings, and reports configured rewards that
 * the catalogue lacks.
 */
#include "game/account/SdkLoginConfig.h"

#include <algorithm>

#include "game/persistence/economy/RewardCatalogue.h"

namespace corvane::account {

REGISTER(SdkLoginConfig);

std::string SdkLoginConfig::GetRewardFor(persistence::AuthenticationType loginType) const {
    // If a type is listed twice, the first entry wins.
    const auto reward = std::ranges::find(loginRewards, loginType, &LoginRewardData::LoginType);
    return reward == loginRewards.end() ? "" : reward->RewardId;
}

void SdkLoginConfig::Check(ContentReport& report) {
    for (const LoginRewardData& reward : loginRewards) {
        // An empty id passes, because GetRewardFor uses it for "no reward".
        report.Require(
            reward.RewardId.empty() || economy::IsKnownReward(reward.RewardId),
            "the login reward \"" + reward.RewardId + "\" is no reward of the catalogue");
    }
}

}  // namespace corvane::account
