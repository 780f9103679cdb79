// How a reward of lives is credited.

#include <algorithm>

#include "game/economy/public/RewardHandler.h"
#include "game/persistence/economy/LifeSystem.h"

namespace corvane::economy {
namespace {

// Credits no more than fits: with a maximum of 5 and a balance of 3, a reward of 4 adds 2.
// Quantities below 1 are refused before the conversion to unsigned, which would turn -1 into
// 4294967295.
bool CreditLives(const Reward& reward) {
    LifeSystem& lives = LifeSystem::Me();
    if (!lives.CanAdd() || reward.Quantity < 1) return false;
    return lives.Add(std::min<std::uint32_t>(reward.Quantity, lives.Max() - lives.Balance()));
}

// A negative quantity adds zero minutes, and the reward still counts as credited.
bool CreditInfiniteLives(const Reward& reward) {
    LifeSystem::Me().AddInfiniteLivesMinutes(std::max(reward.Quantity, 0));
    return true;
}

const RewardHandler lifeHandler(RewardType::Life, CreditLives);
const RewardHandler infiniteLifeHandler(RewardType::LifeInfinite, CreditInfiniteLives);

}  // namespace
}  // namespace corvane::economy
