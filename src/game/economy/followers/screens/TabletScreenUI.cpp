/*
 * Builds a card for each milestone and animates the road from the count last shown to the current
 * one. Awake creates the cards and starts Walk, which scrolls, counts and celebrates card by card
 * and ends in Finish. Finish can also be called early by the tablet's back button; either way it
 * stores the shown count, claims the rewards and raises the popup event if there were some. A tap
 * on the tab scrolls only once the walk is over.
 */
#include "engine/animation/Tween.h"
#include "engine/ui/ScrollView.h"
#include "game/analytics/public/ZAVEventsManager.h"
#include "game/core/helpers/TextHelpers.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/ui/SoundSignals.h"
#include "game/core/ui/UI.h"
#include "game/economy/followers/SubscriberDataManager.h"
#include "game/economy/followers/screens/MilestoneRewardsUI.h"
#include "game/ui/public/TabSignals.h"

namespace corvane::economy {

/// The followers' road. It walks from the count last shown to the current one, and then hands
/// over the rewards of the milestones reached.
class MilestoneRewardsScreenUI : public Component {
    COMPONENT(MilestoneRewardsScreenUI, Component, milestoneCard, scrollRect, txtSubsCount,
              autoScrollDuration, animationDuration, rewardScreenEvent)

public:
    /// Ends the walk at once; true if that opened a reward popup.
    bool Finish() {
        // Both must stop before the final count is drawn, or the tween could write an older figure
        // over it.
        walk.Stop();
        counting.Kill();
        ShowCount(Followers().SubscriberCount());
        // The next walk starts from this value, so the same stretch is not played twice.
        subscribersRecord->previousSubscriberCount = Followers().SubscriberCount();
        subscribersRecord.Save();
        // The claim comes before the redraw, so that ShowState reads the record as the claim
        // leaves it.
        const bool hasRewards = Followers().ClaimPendingRewards();
        for (const auto& card : cards) card->ShowState();
        if (hasRewards) flow::Raise(*this, rewardScreenEvent);
        return hasRewards;
    }

private:
    static SubscriberDataManager& Followers() { return SubscriberDataManager::Me(); }

    void Awake() override {
        // The count may have fallen since it was last shown: with 500 stored and 450 now, the road
        // starts at 450 and never walks backwards.
        const std::uint64_t from =
            std::min(subscribersRecord->previousSubscriberCount, Followers().SubscriberCount());
        std::uint64_t start = 0;
        for (const auto& milestone : Followers().config.MilestoneRewardsData) {
            const auto card = cards.emplace_back(milestoneCard.Instantiate(scrollRect->Content()));
            // Each card starts where the one before ends: milestones at 100 and 300 give the
            // stretches 0 to 100 and 100 to 300.
            card->Init(milestone, std::exchange(start, milestone.milestoneSubscriberCount));
            // Cards that Walk will celebrate are left alone here, since showing them as reached
            // now would give the moment away. Finish sets their state at the end.
            if (!IsStillToCelebrate(milestone, from)) card->ShowState();
        }
        ShowCount(from);
        walk = StartRoutine(Walk(from));
    }

    /// The followers' tab is the page that shows: a tap on it brings the road back to the
    /// milestone ahead.
    void OnEnable() override {
        Subscribe<ui::SubscriberTabTappedSignal>([this] {
            // A tap during the walk is ignored, as its scrolling would compete with the walk's
            // own.
            if (walk.IsRunning()) return;
            const std::uint64_t count = Followers().SubscriberCount();
            for (const auto& card : cards) {
                if (card->rewardInfo.milestoneSubscriberCount <= count) continue;
                ScrollTo(card);
                return;
            }
            // With every milestone reached there is none ahead, so the last card is shown.
            if (!cards.empty()) ScrollTo(cards.back());
        });
    }

    static bool IsStillToCelebrate(const MilestoneRewardInfo& milestone, std::uint64_t shown) {
        const std::uint64_t count = milestone.milestoneSubscriberCount;
        // The lower bound is excluded and the upper included: walking from 80 to 350 celebrates
        // milestones at 100 and 300, but not one at 80 or 500.
        return shown < count && count <= Followers().SubscriberCount() &&
               !Followers().IsRewardCollected(milestone.milestoneLevel);
    }

    Routine Walk(std::uint64_t shown) {
        // The cards were created in the same Awake that started this routine, so the first scroll
        // to one waits for the next frame.
        co_await NextFrame();
        const unsigned firstOfInterest = Followers().GetFirstUncollectedRewardMilestone();
        for (const auto& card : cards) {
            if (card->rewardInfo.milestoneLevel == firstOfInterest) ScrollTo(card);
        }
        co_await Seconds(autoScrollDuration);

        const std::uint64_t count = Followers().SubscriberCount();
        for (const auto& card : cards) {
            // Each leg ends at the milestone or at the current count, whichever is lower. From 80
            // to 350 with milestones at 100, 300 and 500, the legs are 80 to 100, 100 to 300 and
            // 300 to 350; cards without a leg are skipped.
            const std::uint64_t to = std::min(count, card->rewardInfo.milestoneSubscriberCount);
            if (to <= shown) continue;
            ScrollTo(card);
            // The tween copies both ends of the leg and is kept in a field so that Finish can kill
            // it.
            counting = Tween::Value(0, 1, animationDuration,
                                    {this, [this, shown, to](float part) {
                                         ShowCount(shown + std::llround((to - shown) * part));
                                     }});
            co_await counting;
            // The exchange hands the leg's start to the test and moves `shown` on to its end for
            // the next card.
            if (IsStillToCelebrate(card->rewardInfo, std::exchange(shown, to))) {
                ui::PlaySound(ui::SFXSoundID::SubscriberIncrease);
                card->Celebrate();
                co_await Seconds(animationDuration);
            }
        }
        Finish();
    }

    void ScrollTo(Ref<MilestoneRewardsUI> card) {
        scrollRect->GlideTo(scrollRect->OffsetToCenter(card), autoScrollDuration);
    }

    void ShowCount(std::uint64_t count) {
        txtSubsCount->SetText(core::FormatWithComma(static_cast<std::int64_t>(count)));
        // Every card gets the same count; ShowProgress clamps it, so cards behind stay full and
        // cards ahead stay empty.
        for (const auto& card : cards) card->ShowProgress(count);
    }

    Template<MilestoneRewardsUI> milestoneCard;
    Ref<ScrollView> scrollRect;
    Ref<Text> txtSubsCount;
    float autoScrollDuration = 0;
    float animationDuration = 0.75f;  ///< for each milestone
    flow::EventName rewardScreenEvent;
    std::vector<Ref<MilestoneRewardsUI>> cards;
    RoutineHandle walk;
    Tween counting;
};
REGISTER(MilestoneRewardsScreenUI);

/// The player's tablet, whose first tab is the followers' road.
class TabletScreenUI : public ui::UI {
    COMPONENT(TabletScreenUI, UI, followersPage)

    void OnEnable() override {
        UI::OnEnable();
        Subscribe<ui::SubscriberTabTappedSignal>([] {
            analytics::ZAVEventsManager::TrackEvent(
                "subscriber_select",
                {{"subscriber_count", SubscriberDataManager::SubscriberCount()}});
        });
    }

    // A reward left behind would make the map open the tablet again, so it comes first.
    void OnClick(Ref<ui::UIWidget> widget) override {
        // Finish runs only for the back button. If it opens a reward popup the tablet stays open,
        // and a later tap tries again.
        if (widget == backButton && !followersPage->Finish()) flow::Close(*this);
    }

    Ref<MilestoneRewardsScreenUI> followersPage;
};
REGISTER(TabletScreenUI);

}  // namespace corvane::economy
