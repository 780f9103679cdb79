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

/// While it lives, what is credited on this thread is for the one thing it names, such as a
/// quest of one round ("quest 12 1767225600"): a reward that the services count, such as
/// trophies, counts once for that thing, whichever of the player's devices claims it.
class CreditedFor {
public:
    explicit CreditedFor(std::string claim);
    ~CreditedFor();
    CreditedFor(const CreditedFor&) = delete;
    CreditedFor& operator=(const CreditedFor&) = delete;

    /// Empty outside any.
    static const std::string& Claim();

private:
    std::string before;
};

}  // namespace corvane::economy
