#pragma once

#include "game/persistence/economy/Reward.h"

namespace corvane::economy {

/// As a static in the feature that owns the goods, says where one type of reward goes and how it
/// is credited: `const RewardHandler handler(RewardType::Life, CreditLives);`
class RewardHandler {
public:
    /// Credits and saves the reward; false if it cannot be credited.
    using Credit = bool (*)(const Reward& reward);
    /// By how much a booster of the owner's multiplies such a reward where a milestone gives it.
    using Boost = float (*)();

    RewardHandler(RewardType type, Credit credit, Boost boost = nullptr);

    /// Null for a type that nothing credits.
    static Credit For(RewardType type);
    /// Null for a type that no booster multiplies.
    static Boost BoostFor(RewardType type);
};

}  // namespace corvane::economy
