// The milestone popup: the reached milestone's reward and the next one's, and the choice between
// claiming, which ends the event for the player, and playing on.

#include "engine/animation/Animator.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/GameAnalyticsWrapper.h"
#include "game/core/economy/EconomyEvents.h"
#include "game/core/localization/Localize.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/ui/SoundSignals.h"
#include "game/economy/public/CurrentReward.h"
#include "game/economy/public/Grant.h"
#include "game/events/streak/SEDataSystem.h"
#include "game/events/streak/StreakAssets.h"
#include "game/events/streak/StreakRewards.h"
#include "game/persistence/level/LevelProgressManager.h"

namespace corvane::streak {

namespace {

// Both answers to the popup report under this name; the attribute, "end_event" or "keep_playing",
// tells them apart.
constexpr char kWinAnalytics[] = "stalker_streak_win";

void PlayTap() { ui::UISoundPlaySignal::Get()->Invoke({ui::UISoundID::ButtonTap}); }

// The streak is an argument because the claim reports from outside the popup, which keeps its own
// copy of the level for the keep-playing report.
void SendWinAnalytics(const std::string& attribute, std::uint32_t streak) {
    using Progress = level::LevelProgressManager;
    Fire(analytics::CustomAWSAnalytics{
        kWinAnalytics,
        {attribute},
        {SEDataSystem::Me().GetDayOfEvent(), streak, 0,
         analytics::ToRestaurantId(Progress::GetCurrentWorld(),
                                   Progress::GetCurrentRestaurant())}});
}

}  // namespace

/// Claims the milestone at the streak: the claim's mark, the end of the event for the player and
/// the reward are one step, so a kill at any moment pays exactly once.
void ClaimMilestone(const MilestoneData& milestone) {
    // Execute marks the claim and grants the reward, Tell sends the reports. Both lambdas hold the
    // milestone by reference, so the caller's object has to last as long as the run does; the
    // state manager passes its own member.
    economy::Run({.name = "streak_milestone",
                  .Execute =
                      [&milestone] {
                          SEDataSystem& system = SEDataSystem::Me();
                          system.OnDisplayingStreakSequence();
                          // The claim time lies inside the event window, and that is what ends the
                          // event for this player. Without it the reward would be granted with the
                          // event still open.
                          system.SetRewardClaimTime(SEDataSystem::Now());
                          economy::ClaimRewards({.rewardId = milestone.rewardId,
                                                 .source = economy::kStreakRewardMode,
                                                 .extraValues = economy::kStreakRewardMode});
                      },
                  .Tell =
                      [&milestone] {
                          // The claim has ended the event by now, so its reports count no day.
                          SEDataSystem::Me().SendEventEndAnalytics(true);
                          analytics::GameAnalyticsWrapper::TriggerGADesignEvent(
                              "Streak",
                              Json::Object({{"Type", milestone.level}, {"Status", "Success"}}));
                          SendWinAnalytics("end_event", milestone.level);
                      }});
}

// The popup behind both the milestone screen and the final one. It changes no streak data itself:
// each button reports its tap and runs a callback given to ShowRewards. The two optional
// references are tested before use, the others are not.
class UIStreakMilestoneComplete : public ui::UI {
    COMPONENT(UIStreakMilestoneComplete, UI, claimRewardWidget, keepPlayingWidget,
              Optional(headerTextWidget), popupAnimator, headerText, currentRewardsUI,
              Optional(nextRewardsUI))

public:
    // Call it once per opened popup, before a button can do its work: until then both callbacks
    // are empty, and LoadRewardData adds to a row without emptying it first.
    void ShowRewards(std::uint32_t streakLevel, std::uint32_t finalStreakLevel,
                     const std::string& curRewardId, const std::string& nxtRewardId,
                     Action<> onClaim, Action<> onClose) {
        currentStreak = streakLevel;
        onRewardClaim = std::move(onClaim);
        onClosingUI = std::move(onClose);
        currentRewardsUI->LoadRewardData(curRewardId);
        // An empty next id means that the final milestone was reached and nothing follows it.
        if (nextRewardsUI && !nxtRewardId.empty()) nextRewardsUI->LoadRewardData(nxtRewardId);
        if (headerTextWidget) {
            // headerText is a localization key; reaching level 3 of 10 passes 3 and 10 to its
            // text.
            headerTextWidget->SetText(core::Localize(headerText, streakLevel, finalStreakLevel));
        }
    }

    Ref<ui::UIWidget> claimRewardWidget;
    Ref<ui::UIWidget> keepPlayingWidget;
    Ref<ui::UIWidget> headerTextWidget;
    Ref<Animator> popupAnimator;
    std::string headerText = "StreakMilestoneHeader";
    Ref<UITooltipRewards> currentRewardsUI;
    Ref<UITooltipRewards> nextRewardsUI;

private:
    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == keepPlayingWidget) {
            // The state is told to close right away, without waiting for the clip to end.
            popupAnimator->Play("PopOut");
            if (onClosingUI) onClosingUI();
            SendWinAnalytics("keep_playing", currentStreak);
        } else if (widget == claimRewardWidget) {
            Fire(analytics::ButtonClickValues{{"claim_stalker_streak_reward", "home_screen"}, {}});
            if (onRewardClaim) onRewardClaim();  // the claim tells of the event's end with it
        }
    }

    std::uint32_t currentStreak = 0;
    Action<> onRewardClaim;
    Action<> onClosingUI;
};
REGISTER(UIStreakMilestoneComplete);

// The state behind the popup. Enter picks the screen for the reached milestone. Playing on closes
// the state at once, while a claim raises the rewards event first and closes the state when it
// resumes.
class SEMilestoneCompleteStateManager : public flow::StateManager {
    COMPONENT(SEMilestoneCompleteStateManager, StateManager, streakMilestoneCompleteUI,
              streakEventCompletedUI)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        const SEDataSystem& system = SEDataSystem::Me();
        const auto& milestones = system.Milestones();
        // The updated streak is read, not the current one: the streak screen leaves the change
        // unmarked when it reaches a milestone, so the shown value can still be the old one.
        const std::uint32_t reached = SEDataSystem::Data().updatedStreak;
        const auto found = std::ranges::find(milestones, reached, &MilestoneData::level);
        hold = HoldSEAssets();
        // With milestones at 3, 6 and 10, a streak of 10 is final and 6 is not. The test against
        // end() comes first, so found + 1 is not formed from end().
        const bool isFinal = found != milestones.end() && found + 1 == milestones.end();
        const std::string& screen = isFinal ? streakEventCompletedUI : streakMilestoneCompleteUI;
        // The match is by exact level, so a streak of 4 between milestones 3 and 6 finds none and
        // the state closes without a popup.
        if (found == milestones.end() || !hold || !Template<>(screen).Exists()) {
            Log::Warning("Streak", "[SSE] Obj not loaded");
            return flow::Close(*this);
        }
        // Copied, because the claim comes later, from a button tap, when the iterator is gone.
        milestone = *found;
        OpenScreen(screen);
        Screen<UIStreakMilestoneComplete>()->ShowRewards(
            reached, system.FinalLevel(), found->rewardId, isFinal ? "" : (found + 1)->rewardId,
            {this, &SEMilestoneCompleteStateManager::OnRewardClaimed},
            {this, &SEMilestoneCompleteStateManager::OnMilestoneUIClosed});
    }

    // Coming back after a claim closes the state; coming back without one leaves the popup open
    // for the player's choice.
    void Resume() override {
        StateManager::Resume();
        if (isClaimed) flow::Close(*this);
    }

    void Exit() override {
        StateManager::Exit();
        hold = nullptr;
    }

    // Leaves the state open under the rewards event; isClaimed makes Resume close it afterwards.
    void OnRewardClaimed() {
        isClaimed = true;
        ClaimMilestone(milestone);
        PlayTap();
        Log::Info("Streak",
                  "[Narration Reward] Name: streak Single reward Id: " + milestone.rewardId);
        flow::Raise(*this, economy::kShowRewardsEvent);
    }

    // Marks the change as shown but sets no claim time, so the event goes on for the player.
    void OnMilestoneUIClosed() {
        SEDataSystem::Me().OnDisplayingStreakSequence();
        PlayTap();
        flow::Close(*this);
    }

    std::string streakMilestoneCompleteUI = "StreakMilestonePopup";
    std::string streakEventCompletedUI = "StreakCompletedPopup";
    std::shared_ptr<platform::BundleHold> hold;
    MilestoneData milestone;
    bool isClaimed = false;
};
REGISTER(SEMilestoneCompleteStateManager);

}  // namespace corvane::streak
