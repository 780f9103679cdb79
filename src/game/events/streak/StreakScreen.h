#pragma once

// The streak screen's pieces that others place: the ladder's markers.

#include "engine/animation/Animator.h"
#include "engine/ui/Slider.h"
#include "game/events/streak/StreakConfig.h"
#include "game/events/streak/StreakRewards.h"

namespace corvane::streak {

/// One level of the ladder, with the connector to the next.
class UIStreakLevel : public ui::UIWidget {
    COMPONENT(UIStreakLevel, UIWidget, levelText, Optional(levelFx), progressSlider,
              progressSliderParent, circleMarker)

public:
    void LoadData(int lvlNumber, bool isLastLevel, std::uint32_t currentStreakLevel);
    /// Plays the completed look after `delay`; an empty trigger plays the one with particles.
    void OnLevelComplated(const std::string& animTrigger, float delay);
    virtual void OnLevelReset();
    Ref<Transform> GetCircleMarker() const { return circleMarker->GetTransform(); }
    void TweenProgressSliderTo(float tweenDuration, bool completed,
                               Action<Ref<UIStreakLevel>> onComplete);

    Ref<Text> levelText;
    Ref<Text> levelFx;
    Ref<Slider> progressSlider;
    Ref<GameObject> progressSliderParent;
    Ref<Animator> circleMarker;
    std::string levelCompletedAnimTrigger = "Completed";
    std::string levelResetAnimTrigger = "Reset";
    std::string levelCompletedParticleAnimTrigger = "ShowCompleteParticles";
};

/// A milestone's level, with its reward.
class UIStreakMilestone : public UIStreakLevel {
    COMPONENT(UIStreakMilestone, UIStreakLevel, rewardWidget)

public:
    void LoadReward(const MilestoneData& milestone) {
        rewardWidget->LoadRewardData(milestone.rewardId);
    }
    void ShowTooltipRewards(bool show) { rewardWidget->Object()->SetActive(show); }
    void OnLevelReset() override;

    Ref<UITooltipRewards> rewardWidget;
};

}  // namespace corvane::streak
