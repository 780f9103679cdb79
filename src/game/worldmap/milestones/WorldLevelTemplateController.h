#pragma once

#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Core.h"
#include "game/core/ui/UIWidget.h"
#include "game/persistence/worldmap/MilestoneData.h"

namespace corvane::worldmap {

/// The names are also the states of a node's animator.
ENUM(MilestoneState, Locked, Activate, Active, Complete, Completed);

/// One milestone on the map, with the bar that leads to the next.
class WorldLevelTemplateController : public Component {
    COMPONENT(WorldLevelTemplateController, Component, lvlText, animator, slider, rewardImage,
              giftButton, particleImage, unlockReward, lockReward, waitTime)

public:
    /// The strip sets a node up in full; the expanded list in short, where a completed bar stops
    /// one level before the next milestone and the story's start is never locked.
    enum class SetUp { Full, Short };

    /// Shows how far the player had come at `shownLevel`. A last node is its own `next`.
    void SetData(const MilestoneData& current, const MilestoneData& next, int shownLevel,
                 int wonLevels, SetUp form = SetUp::Full);
    MilestoneState State() const { return state; }
    const MilestoneData& GetCurrentMilestone() const { return milestone; }
    /// Where the bar ends now.
    Ref<Image> BarTip() const { return particleImage; }

    /// Never waits longer than the clip, also if the node is hidden meanwhile.
    Routine SetState(MilestoneState state);
    /// Fills the bar up to so many won levels, with an icon riding on it.
    Routine PlaySliderAnimation(int wonLevels, Ref<Sprite> icon);

    void Check(ContentReport& report) override;

private:
    void OnEnable() override { ShowState(); }
    void ShowState();

    Ref<Text> lvlText;
    Ref<Animator> animator;
    Ref<Slider> slider;
    Ref<Image> rewardImage;
    Ref<ui::UIWidget> giftButton;  ///< its tooltip shows what the milestone gives
    Ref<Image> particleImage;
    Ref<Sprite> unlockReward;
    Ref<Sprite> lockReward;
    float waitTime = 1;

    MilestoneData milestone;
    MilestoneState state = MilestoneState::Locked;
};

}  // namespace corvane::worldmap
