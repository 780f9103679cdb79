#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "game/persistence/economy/Reward.h"

namespace corvane::economy {

/// The picture of a reward as a prize: a heap of coins, say.
engine::Ref<engine::Sprite> RewardIcon(const Reward& reward);
/// The picture of one piece of it, for trails.
engine::Ref<engine::Sprite> RewardPieceIcon(const Reward& reward);
engine::Ref<engine::Sprite> BoosterIcon(persistence::BoosterTypes booster);
/// Its amount, or for a timed reward its duration.
std::string RewardQuantityText(const Reward& reward);

/// Dresses a template that lists what something holds: its child "icon" takes the reward's picture
/// and its child "amount" the amount.
void ShowRewardLook(engine::GameObject& look, const Reward& reward);

}  // namespace corvane::economy
