/*
 * Builds a row of reward widgets for a reward id, each with an icon and an amount. The row reads
 * the list for its count, and each widget reads it again to pick its reward by index.
 */
#include "game/events/streak/StreakRewards.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/economy/RewardLooks.h"

namespace corvane::streak {

REGISTER(UITooltipRewardWidget);
REGISTER(UITooltipRewards);

void UITooltipRewardWidget::SetData(const std::string& rewardId, std::size_t index) {
    const auto rewards = economy::RewardsOf(rewardId);
    // An index past the end leaves the widget as it was.
    if (index >= rewards.size()) return;
    const economy::Reward& reward = rewards[index];
    icon->SetSprite(economy::RewardIcon(reward));
    // A count reads "x3"; a duration stands alone, since "x15m" would read as a multiplier.
    const std::string quantity = economy::RewardQuantityText(reward);
    amount->SetText(reward.IsTimed() ? quantity : "x" + quantity);
}

void UITooltipRewards::LoadRewardData(const std::string& rewardId) {
    const std::size_t count = economy::RewardsOf(rewardId).size();
    for (std::size_t i = 0; i < count; ++i) {
        // Widgets are added to those already in the container, so a second load lengthens the row.
        const auto widget = rewardWidgetTemplate.Instantiate(rewardWidgetsContainer);
        widget->SetData(rewardId, i);
        widget->Object()->SetActive(true);
    }
}

}  // namespace corvane::streak
