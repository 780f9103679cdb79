/*
 * Draws one milestone node: its state, level number, reward and the bar towards the next
 * milestone. SetData derives the state from the levels shown and won, and ShowState paints
 * whatever state is stored, which is also how the look comes back when the node is enabled again.
 * SetState plays a passing state and then settles in the lasting one; PlaySliderAnimation moves
 * the bar alone and leaves the state as it is.
 */
#include "game/worldmap/milestones/WorldLevelTemplateController.h"

#include "engine/animation/Tween.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/economy/RewardLooks.h"
#include "game/persistence/level/LevelProgressManager.h"

namespace corvane::worldmap {

REGISTER(WorldLevelTemplateController);

namespace {

/// Each piece of the reward as its picture and amount: "<sprite=…> x50   <sprite=…> 30m".
std::string RewardsText(const std::string& rewardId) {
    std::string text;
    for (const economy::Reward& reward : economy::RewardsOf(rewardId)) {
        const auto icon = economy::RewardPieceIcon(reward);
        if (!text.empty()) text += "   ";
        if (icon) text += Format("<sprite={0}> ", icon->Path());
        const std::string amount = economy::RewardQuantityText(reward);
        text += reward.IsTimed() ? amount : "x" + amount;
    }
    return text;
}

}  // namespace

void WorldLevelTemplateController::SetData(const MilestoneData& current, const MilestoneData& next,
                                           int shownLevel, int wonLevels, SetUp form) {
    milestone = current;
    // Active means reached but not yet shown as passed. With 10 levels won, a milestone at 10 is
    // Completed if shownLevel is 11, Active if it is 10, and one at 20 is Locked.
    state = current.level < shownLevel   ? MilestoneState::Completed
            : current.level <= wonLevels ? MilestoneState::Active
                                         : MilestoneState::Locked;
    // The story's opening stays locked on the strip until it has been told.
    if (form == SetUp::Full && current.level == 0 &&
        level::LevelProgressManager::GetNarrativeId() < 1)
        state = MilestoneState::Locked;
    Object()->SetName(Format("milestone{0}", current.level));
    SetActive(true);
    lvlText->SetText(ToString(current.level));
    slider->SetActive(current != next);
    slider->SetRange(current.level, next.level);
    int value = wonLevels;
    if (state == MilestoneState::Completed) {
        value = std::min(value, next.level);
        // For milestones at 10 and 20 with 25 levels won, the value is cut to 20, and in short
        // form to 19.
        if (form == SetUp::Short && current != next && value == next.level) --value;
    }
    // A locked node gets the low end of the range, so its bar is empty.
    slider->SetValue(state == MilestoneState::Locked ? current.level : value);
    ShowState();
}

void WorldLevelTemplateController::ShowState() {
    const bool isRewardAhead = state != MilestoneState::Completed && !milestone.reward_id.empty();
    giftButton->SetActive(isRewardAhead);
    if (isRewardAhead) giftButton->tooltipSetup.Text = RewardsText(milestone.reward_id);
    rewardImage->SetSprite(state == MilestoneState::Locked ? lockReward : unlockReward);
    animator->SetTrigger(EnumName(state));
}

Routine WorldLevelTemplateController::SetState(MilestoneState newState) {
    state = newState;
    ShowState();
    co_await Seconds(animator->ClipLength(EnumName(state)));
    // Only the two passing states move on; ShowState then triggers the animation of the lasting
    // one.
    if (state == MilestoneState::Activate) state = MilestoneState::Active;
    if (state == MilestoneState::Complete) state = MilestoneState::Completed;
    ShowState();
}

Routine WorldLevelTemplateController::PlaySliderAnimation(int wonLevels, Ref<Sprite> icon) {
    particleImage->SetSprite(icon);
    particleImage->SetActive(true);
    // Capped at the next milestone: on a bar from 10 to 20, 23 won levels still end at 20.
    const float end = std::min<float>(wonLevels, slider->MaxValue());
    const Tween filling = Tween::Value(slider->Value(), end, waitTime, {slider, &Slider::SetValue});
    co_await filling;
    particleImage->SetActive(false);
}

void WorldLevelTemplateController::Check(ContentReport& report) {
    if (animator)
        animator->RequireStates(report, {"Locked", "Activate", "Active", "Complete", "Completed"});
}

}  // namespace corvane::worldmap
