#pragma once

#include "game/economy/public/Reward.h"

namespace corvane::economy {

/// As a static in the feature that owns the goods, says how one type of reward is credited:
/// `const RewardHandler handler(RewardType::Life, CreditLives);`
class RewardHandler {
public:
    /// Credits and saves the reward; false if it cannot be credited.
    using Credit = bool (*)(const Reward& reward);

    RewardHandler(RewardType type, Credit credit);

    /// Null for a type that nothing credits.
    static Credit For(RewardType type);
};

}  // namespace corvane::economy
