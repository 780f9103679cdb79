/*
 * Shows a follower figure, a progress bar and the reward of one milestone. The base class redraws
 * on signals, from the current count and the first uncollected milestone. The level-end variant
 * overrides OnEnable with nothing, so those signals do not reach it; it starts from the count
 * before the level and tweens the difference through ShowChange. Both end in ShowRewardUI, which
 * remembers the milestone shown.
 */
#include "game/economy/followers/screens/SubscriberProgressUI.h"

#include "engine/animation/Tween.h"
#include "game/core/helpers/TextHelpers.h"
#include "game/core/localization/Localize.h"
#include "game/core/ui/SoundSignals.h"
#include "game/economy/followers/GameplaySubscriberHandler.h"
#include "game/economy/followers/SubscriberDataManager.h"
#include "game/economy/public/SubscriberSignals.h"
#include "game/economy/rewards/RewardController.h"
#include "game/persistence/sync/DataMappings.h"

namespace corvane::economy {

REGISTER(SubscriberProgressUI);

namespace {

SubscriberDataManager& Followers() { return SubscriberDataManager::Me(); }

}  // namespace

void ShowMilestoneReward(RewardWidget& widget, const std::string& rewardId) {
    const auto rewards = RewardController::Me().GetRewards(rewardId);
    // An id without rewards hides the widget, so no earlier reward stays in view.
    widget.SetActive(!rewards.empty());
    if (!rewards.empty()) widget.Set(rewards.front());
}

void SubscriberProgressUI::OnEnable() {
    Subscribe<UpdateSubscriberHUDUI>(&SubscriberProgressUI::UpdateUI);
    Subscribe<persistence::DidCompleteServerToLocalSync>(&SubscriberProgressUI::UpdateUI);
    // "3.13K" becomes "3,13K" where the new language writes a decimal comma.
    Subscribe<core::OnLanguageChanged>(&SubscriberProgressUI::UpdateUI);
    UpdateUI();
}

void SubscriberProgressUI::UpdateUI() {
    const auto count = Followers().SubscriberCount();
    txtSubscribers->SetText(core::FormatNumber(count));
    greenSlider->SetFillAmount(Followers().config.CalculateProgress(count));
    ShowRewardUI(Followers().GetFirstUncollectedRewardMilestone());
}

void SubscriberProgressUI::ShowRewardUI(unsigned milestoneLevel) {
    // Null for a level without a milestone; both marks and the reward are then hidden.
    const auto* milestone = Followers().config.GetRewardInfoFromMilestoneLevel(milestoneLevel);
    const bool isCollected = milestone && Followers().IsRewardCollected(milestoneLevel);
    tickMark->SetActive(isCollected);
    exclamationMark->SetActive(milestone && !isCollected &&
                               Followers().IsMilestoneUnlocked(milestoneLevel));
    // The marks above are refreshed at every call, but the reward only when the level changes.
    // That lets the level-end count call this at each step without restarting the entrance.
    if (std::exchange(shownMilestone, milestoneLevel) == milestoneLevel) return;
    nextReward->SetActive(false);  // so that its entrance plays again
    if (milestone) ShowMilestoneReward(*nextReward, milestone->rewardId);
    nextReward->ShowQuantity(false);
}

/// On the win and fail screens: counts up the followers won or lost, and moves the bar with them.
class SubscriberLevelEndUI : public SubscriberProgressUI {
    COMPONENT(SubscriberLevelEndUI, SubscriberProgressUI, redSlider, animationTriggerDelay,
              progressAnimationDuration)

    void OnEnable() override {}

    void Start() override {
        before = GameplaySubscriberHandler::Me().SubsBeforeGameplay();
        // The unsigned difference wraps when followers were lost, and the signed cast brings it
        // back: from 120 to 100 gives -20.
        change =
            static_cast<int>(static_cast<std::int64_t>(Followers().SubscriberCount() - before));
        // Leaves before Animate is scheduled, so a level that did not count shows nothing.
        if (!GameplaySubscriberHandler::Me().DidLevelCount()) return SetActive(false);
        redSlider->SetActive(change < 0);
        // Red stays at the old progress while ShowChange draws green back, so the loss is the
        // stretch between them.
        redSlider->SetFillAmount(Followers().config.CalculateProgress(before));
        // Draws the starting point, which stays in view until the delay is over.
        ShowChange(0);
        After(animationTriggerDelay, {this, &SubscriberLevelEndUI::Animate});
    }

    void Animate() {
        if (change > 0) ui::PlaySound(ui::SFXSoundID::SubscriberIncrease);
        Tween::Count(0, change, progressAnimationDuration,
                     {this, &SubscriberLevelEndUI::ShowChange});
    }

    void ShowChange(int soFar) {
        const SubscribersConfigData& config = Followers().config;
        // A negative step wraps in the unsigned sum and still comes out right: 120 and -20 give
        // 100.
        const std::uint64_t count = before + soFar;
        const char* sign = soFar == 0 ? "" : soFar < 0 ? "-" : "+";
        // The sign is written apart from the size, so -20 becomes "-" and the formatted 20.
        txtSubscribers->SetText(sign + core::FormatNumber(std::abs(soFar)));
        greenSlider->SetFillAmount(config.CalculateProgress(count));
        const auto* next = config.GetNextMilestone(count);
        // Past the last milestone the table's size stands in for its level, which holds while
        // levels are numbered from 1 without gaps.
        ShowRewardUI(next ? next->milestoneLevel : config.MilestoneRewardsData.size());
    }

    Ref<Image> redSlider;
    float animationTriggerDelay = 1;
    float progressAnimationDuration = 0.75f;
    std::uint64_t before = 0;
    int change = 0;
};
REGISTER(SubscriberLevelEndUI);

}  // namespace corvane::economy
