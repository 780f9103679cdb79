#pragma once

#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/followers/SubscribersConfigData.h"
#include "game/economy/rewards/popup/RewardWidget.h"

namespace corvane::economy {

/// One milestone on the followers' road: its reward, its number, and the stretch that leads to it.
class MilestoneRewardsUI : public Component {
    COMPONENT(MilestoneRewardsUI, Component, reward, txtMilestoneNumber, txtMilestoneSubsCount,
              progressBar, circleAnimator)

public:
    /// `start` is the count of the milestone before.
    void Init(const MilestoneRewardInfo& info, std::uint64_t start);
    void ShowProgress(std::uint64_t count);
    /// Locked, reached or collected, as the record has it.
    void ShowState();
    void Celebrate() { circleAnimator->Play("Activate"); }

    MilestoneRewardInfo rewardInfo;

private:
    void Check(ContentReport& report) override;

    Ref<RewardWidget> reward;
    Ref<Text> txtMilestoneNumber;
    Ref<Text> txtMilestoneSubsCount;
    Ref<Image> progressBar;
    Ref<Animator> circleAnimator;
    std::uint64_t startCount = 0;
};

}  // namespace corvane::economy
