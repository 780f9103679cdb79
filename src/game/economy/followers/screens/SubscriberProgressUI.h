#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/rewards/popup/RewardWidget.h"

namespace corvane::economy {

/// The follower count, with a bar towards the next milestone and that milestone's reward.
class SubscriberProgressUI : public Component {
    COMPONENT(SubscriberProgressUI, Component, txtSubscribers, greenSlider, nextReward, tickMark,
              exclamationMark)

protected:
    void OnEnable() override;
    void ShowRewardUI(unsigned milestoneLevel);

    Ref<Text> txtSubscribers;
    Ref<Image> greenSlider;

private:
    void UpdateUI();

    Ref<RewardWidget> nextReward;
    Ref<GameObject> tickMark;
    Ref<GameObject> exclamationMark;
    unsigned shownMilestone = 0;
};

/// Shows a reward, or the first of a group.
void ShowMilestoneReward(RewardWidget& widget, const std::string& rewardId);

}  // namespace corvane::economy
