/*
 * Fills a reward's icon and label from the reward itself, leaving the label blank when Quantity is
 * 0.
 */
#include "game/economy/rewards/popup/RewardWidget.h"

#include "engine/render/DrawGroup.h"
#include "game/persistence/economy/RewardLooks.h"

namespace corvane::economy {

REGISTER(RewardWidget);

void RewardWidget::Set(const Reward& reward) {
    icon->SetSprite(RewardIcon(reward));
    label->SetText(reward.Quantity == 0 ? "" : RewardQuantityText(reward));
}

}  // namespace corvane::economy
