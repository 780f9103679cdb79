#include "game/account/SdkLoginConfig.h"

#include <algorithm>

namespace corvane::account {

REGISTER(SdkLoginConfig);

std::string SdkLoginConfig::GetRewardFor(persistence::AuthenticationType loginType) const {
    const auto reward = std::ranges::find(loginRewards, loginType, &LoginRewardData::LoginType);
    return reward == loginRewards.end() ? "" : reward->RewardId;
}

}  // namespace corvane::account
