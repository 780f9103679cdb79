#pragma once

// The rewards behind a reward id as a row of icons with their amounts.

#include "game/core/ui/UI.h"

namespace corvane::streak {

/// One reward: its picture and amount.
class UITooltipRewardWidget : public ui::UIWidget {
    COMPONENT(UITooltipRewardWidget, UIWidget, icon, amount)

public:
    void SetData(const std::string& rewardId, std::size_t index);

    Ref<Image> icon;
    Ref<Text> amount;
};

class UITooltipRewards : public ui::UI {
    COMPONENT(UITooltipRewards, UI, rewardWidgetTemplate, rewardWidgetsContainer)

public:
    /// Adds a widget per reward of the id, or of its group.
    void LoadRewardData(const std::string& rewardId);

    Template<UITooltipRewardWidget> rewardWidgetTemplate;
    Ref<Transform> rewardWidgetsContainer;
};

}  // namespace corvane::streak
