// The pass's main screen: the bar that turns points into milestones, a card for each, and the skip.

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/support/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/economy/EconomyEvents.h"
#include "game/core/states/StateManager.h"
#include "game/core/time/TimeText.h"
#include "game/core/time/TimerView.h"
#include "game/core/ui/GameUIInteractionBlockManager.h"
#include "game/core/ui/TrailAnimationHandler.h"
#include "game/core/ui/UI.h"
#include "game/core/ui/UIWidget.h"
#include "game/events/battlepass/BattlePass.h"
#include "game/events/battlepass/BattlePassStory.h"
#include "game/events/battlepass/PassLooks.h"
#include "game/events/battlepass/public/BattlePassSignals.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/profile/public/AvatarReward.h"

namespace corvane::battlepass {

namespace {

const flow::State kBattlePassState{"BattlePass"};

}  // namespace

/// One reward of a milestone card, on one track.
class BPRewardSlot : public Component {
    COMPONENT(BPRewardSlot, Component, look, icon, amount, lockLook, tickLook, btnCollect)

public:
    void Show(bool paid, int milestone, const EventListData& config,
              const EventBasicProgressData& entry) {
        const auto& track = paid ? config.battlePassPaidTierData.battlePassPaidTierRewards
                                 : config.battlePassFreeTierData.battlePassFreeTierRewards;
        const std::string rewardId =
            milestone < static_cast<int>(track.size()) ? track[milestone].rewardId : "";
        const bool hasReward = !rewardId.empty();
        const bool reached = entry.currentMilestone >= milestone;
        const bool claimed = entry.IsClaimed(paid, milestone);
        // A milestone without a reward on this track keeps its place on the card, empty.
        look->SetActive(hasReward);
        if (hasReward) ShowReward(rewardId, *icon, *amount);
        // A golden reward that is reached waits unlocked: its button leads to the ticket.
        lockLook->SetActive(hasReward && !reached);
        tickLook->SetActive(hasReward && claimed);
        btnCollect->Object()->SetActive(hasReward && reached && !claimed && entry.IsLive());
        btnCollect->Object()->SetName(Format(paid ? "btnPaid{0}" : "btnFree{0}", milestone));
    }

    Ref<GameObject> look;
    Ref<Image> icon;
    Ref<Text> amount;
    Ref<GameObject> lockLook;
    Ref<GameObject> tickLook;
    Ref<ui::UIWidget> btnCollect;
};
REGISTER(BPRewardSlot);

/// The lock over the card after the milestone reached, with the skip. It shakes loose when that
/// milestone is reached, and drops onto the next card.
class LockBarView : public Component {
    COMPONENT(LockBarView, Component, animator)

public:
    Playback PlayHideAnimation() { return animator->Play(kHideTrigger); }
    Playback PlayShowAnimation() {
        SetActive(true);
        return animator->Play(kShowTrigger);
    }

private:
    static constexpr char kShowTrigger[] = "Show";
    static constexpr char kHideTrigger[] = "Hide";

    Ref<Animator> animator;
};
REGISTER(LockBarView);

/// One milestone: its number, its two rewards, and on the card after the one reached, the lock
/// bar with the skip.
class BPMainScreenCardView : public Component {
    COMPONENT(BPMainScreenCardView, Component, milestoneNumber, freeSlot, paidSlot, lockBar,
              btnSkip, skipPrice, reachedLook)

public:
    void Show(int index, const EventListData& config, const EventBasicProgressData& entry) {
        milestone = index;
        milestoneNumber->SetText(ToString(index + 1));
        freeSlot->Show(false, index, config, entry);
        paidSlot->Show(true, index, config, entry);
        reachedLook->SetActive(entry.currentMilestone >= index);
        const bool next = index == entry.currentMilestone + 1 && entry.IsLive();
        lockBar->SetActive(next);
        skipPrice->SetText(ToString(config.gemsCountToSkipMilestone));
    }

    int milestone = 0;
    Ref<Text> milestoneNumber;
    Ref<BPRewardSlot> freeSlot;
    Ref<BPRewardSlot> paidSlot;
    Ref<LockBarView> lockBar;
    Ref<ui::UIWidget> btnSkip;
    Ref<Text> skipPrice;
    Ref<GameObject> reachedLook;
};
REGISTER(BPMainScreenCardView);

/// The pass: its time left, the ticket, the bar that turns points into milestones, and a card per
/// milestone.
class BPMainScreenView : public ui::UI {
    COMPONENT(BPMainScreenView, UI, eventTitle, timer, btnInfo, btnGoldenTicket, ticketBought,
              specialReward, progressText, progressBar, nextMilestone, cardList, card, list,
              scroller, lockOverlay, animation)

    void OnInitialize() override {
        Fire(analytics::CustomAWSAnalytics{"pop_up", {kScreenName}, {}});
        progressBar->SetRange(0, 1);
        StartRoutine(Present(true));
    }

    void OnEnable() override {
        Subscribe<ResumeBPMainScreenState>([this] {
            if (hasEnded) return flow::Close(*this);
            StartRoutine(Present(false));
        });
        // The season is over: the pass closes, at once or when the screen above it does.
        Subscribe<BPTimerComplete>([this] {
            hasEnded = true;
            flow::Close(kBattlePassState);
        });
        Subscribe<GoldenTicketPurchaseResponse>([this] { Refresh(); });
        timer->ScheduleTimer(PassEndDate());
    }

    void OnDisable() override {
        timer->UnsubscribeTicks();
        Block(false);  // a screen closed mid-sequence must not leave the game deaf
    }

private:
    /// The bar fills from what it showed last; milestones that the points pass are passed, a
    /// spark flies to the lock they open, and the list moves on to the new one.
    Routine Present(bool opening) {
        auto& controller = BPController::Me();
        const EventListData* config = controller.GetCurrentEventConfigData();
        EventBasicProgressData* entry = BattlePassProgressData::Me().CurrentEventData();
        if (!config || !entry) {
            Refresh();
            co_return;
        }
        // The milestones are passed at once, so that a screen closed early loses nothing; the
        // bar and the cards only tell of it.
        const int before = entry->currentMilestone;
        const float required = float(std::max(config->RequiredFor(before + 1), 1));
        // Every milestone reached: the bar stands full under "required/required".
        const float target = before >= controller.TotalMilestoneCount()
                                 ? 1.f
                                 : std::min(float(entry->battlePassCurrencyEarned) / required, 1.f);
        const bool passed = controller.AdvanceMilestones() > 0;
        controller.SetPreviousBPCurrencyCount(entry->battlePassCurrencyEarned);
        Refresh(before);
        co_await NextFrame();  // the cards are laid out
        // Opened, the list glides to the milestone reached while the bar fills.
        RoutineHandle glide;
        if (opening) {
            glide = StartRoutine(Scroll(scroller->NormalizedPosition().x, ListPositionOf(before)));
        }
        const float from = std::exchange(shownFill, ShownFraction());
        co_await Fill(from, passed ? 1.f : target);
        co_await Until([&glide] { return glide.IsDone(); });
        if (passed) {
            co_await MilestoneSequence(before);
            co_await Fill(0, ShownFraction());
        }
        if (!entry->IsLive() || !flow::IsStateActive(kBattlePassState)) co_return;
        // A scene of the event's story that is due comes first; the lesson follows the first.
        if (BPNarrationDataController::Me().GetCurrentNarrativeData()) {
            co_return tutorials::TellStory(*this, BPNarrationDataController::Me());
        }
        // The lesson comes once a run at most: one cut short comes again next time.
        if ((opening || entry->narrationIndex > 0) &&
            !Preferences::HasKey(kMainScreenTutorialPref) && !std::exchange(taughtThisRun, true)) {
            flow::Raise(*this, kMainScreenTutorialEvent);
            Fire(analytics::CustomAWSAnalytics{
                "pop_up", {"bp_unlocked", "", "", ToString(entry->id)}, {}});
        }
    }

    /// The list shows this milestone; its end once fewer than three are left.
    static float ListPositionOf(int milestone) {
        const int total = BPController::Me().TotalMilestoneCount();
        if (total <= 0) return 0;
        return total - milestone < 3 ? 1.f : float(milestone) / float(total);
    }

    /// A spark flies from the bar's milestone number to the lock of the milestone reached, the
    /// cards open, and the list moves to the new milestone. Taps wait meanwhile. The sequence
    /// plays for the pass's own screen and holds its taps, never those of a screen opened over it:
    /// while one covers the pass, it waits to start.
    Routine MilestoneSequence(int before) {
        co_await Until([] { return flow::IsStateActive(kBattlePassState); });
        Block(true);
        const std::size_t opened = std::size_t(before) + 1;
        if (animation->milestoneParticle.Exists() && opened < cards.size()) {
            const Ref<GameObject> spark = animation->milestoneParticle.Instantiate(Object());
            const Vec2 start = nextMilestone->GetTransform()->WorldPosition();
            auto path = ui::PathGenerator::GetSpline(
                start, cards[opened]->lockBar->GetTransform()->WorldPosition(),
                float(animation->randomDst));
            spark->GetTransform()->SetWorldPosition(start);
            path.erase(path.begin());
            bool arrived = false;
            Tween::Path(spark, std::move(path), float(animation->trailDuration))
                .OnComplete([&arrived] { arrived = true; });
            co_await Until([&arrived] { return arrived; });
            Destroy(spark);
        }
        if (opened < cards.size() && cards[opened]->lockBar->IsActiveAndEnabled()) {
            co_await cards[opened]->lockBar->PlayHideAnimation();
        }
        // The lock gone, the milestone's opening flashes over the list.
        lockOverlay->SetActive(true);
        co_await lockOverlay->GetComponent<Animator>()->Play(kShowLockOverlayTrigger);
        lockOverlay->SetActive(false);
        const EventBasicProgressData* entry = BattlePassProgressData::Me().CurrentEventData();
        Refresh();
        // The next lock waits off the list while it moves, and then drops in.
        Ref<LockBarView> nextLock;
        const std::size_t next = entry ? std::size_t(entry->currentMilestone) + 1 : cards.size();
        if (next < cards.size() && cards[next]->lockBar->IsActiveAndEnabled()) {
            nextLock = cards[next]->lockBar;
            nextLock->SetActive(false);
        }
        const float from = ListPositionOf(before);
        co_await Scroll(from, entry ? ListPositionOf(entry->currentMilestone) : from);
        if (nextLock) co_await nextLock->PlayShowAnimation();
        Block(false);
    }

    /// The list moves over the season's scroll time, slowing as it arrives.
    Routine Scroll(float from, float to) {
        const float seconds = std::max(animation->scrollTime, 0.f);
        for (float t = 0; t < seconds; t += Clock::DeltaTime()) {
            const float k = t / seconds;
            scroller->SetNormalizedPosition({from + (to - from) * k * (2 - k), 0});
            co_await NextFrame();
        }
        scroller->SetNormalizedPosition({to, 0});
    }

    void Block(bool block) {
        if (hold.IsHeld() != block) hold.Set(block);
    }

    Routine Fill(float from, float to) {
        const float seconds = animation->progressBarDuration / 3;
        for (float t = 0; t < seconds; t += Clock::DeltaTime()) {
            progressBar->SetValue(from + (to - from) * std::clamp(t / seconds, 0.f, 1.f));
            co_await NextFrame();
        }
        progressBar->SetValue(to);
    }

    static float ShownFraction() {
        auto& controller = BPController::Me();
        const EventListData* config = controller.GetCurrentEventConfigData();
        const EventBasicProgressData* entry = BattlePassProgressData::Me().CurrentEventData();
        if (!config || !entry) return 0;
        if (entry->currentMilestone >= controller.TotalMilestoneCount()) return 1;
        const float required = float(std::max(config->RequiredFor(entry->currentMilestone + 1), 1));
        return std::min(float(entry->battlePassCurrencyEarned) / required, 1.f);
    }

    /// The cards show `shownMilestone` as the one reached, until the sequence opens the next.
    void Refresh(std::optional<int> shownMilestone = {}) {
        auto& controller = BPController::Me();
        const EventListData* config = controller.GetCurrentEventConfigData();
        const EventBasicProgressData* entry = BattlePassProgressData::Me().CurrentEventData();
        if (!config || !entry) return;
        eventTitle->SetText(EventName());
        const bool bought = entry->isGoldenTicketPurchased;
        btnGoldenTicket->Object()->SetActive(!bought);
        ticketBought->SetActive(bought);
        const bool done = entry->currentMilestone >= controller.TotalMilestoneCount();
        const int required = config->RequiredFor(entry->currentMilestone + 1);
        progressText->SetText(
            Format("{0}/{1}", done ? required : entry->battlePassCurrencyEarned, required));
        nextMilestone->SetText(
            ToString(std::min(entry->currentMilestone + 2, controller.TotalMilestoneCount() + 1)));
        specialReward->SetText(core::Localize("BattlePassSkinAt", SkinMilestone(*config)));
        const int count = static_cast<int>(config->milestoneData.size());
        while (static_cast<int>(cards.size()) < count) cards.push_back(card.Instantiate(list));
        EventBasicProgressData shown = *entry;
        shown.currentMilestone = shownMilestone.value_or(entry->currentMilestone);
        for (int i = 0; i < count; ++i) cards[i]->Show(i, *config, shown);
    }

    /// The number of the first milestone whose paid reward is an avatar skin; 0 for none.
    static int SkinMilestone(const EventListData& config) {
        const auto& paid = config.battlePassPaidTierData.battlePassPaidTierRewards;
        for (std::size_t i = 0; i < paid.size(); ++i) {
            for (const auto& reward : economy::RewardsOf(GrantedRewardId(paid[i].rewardId))) {
                if (reward.type == economy::RewardType::AvatarSkin) return int(i) + 1;
            }
        }
        return 0;
    }

    /// A new look opens its own screen, to be put on; anything else comes in the reward popup.
    void Collect(bool paid, int milestone) {
        auto& controller = BPController::Me();
        const std::optional<economy::Reward> look = controller.LookOf(paid, milestone);
        if (!controller.CollectReward(paid, milestone)) return;
        if (look) return profile::ShowAvatarReward(*this, look->InteralSystemID, look->ID());
        flow::Raise(*this, economy::kShowRewardsEvent);
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == btnInfo) {
            SendButton("bp_info", kScreenName);
            flow::Raise(*this, kOpenInfoEvent);
        } else if (widget == btnGoldenTicket) {
            SendButton(kTicketScreenName, kScreenName);
            flow::Raise(*this, kOpenTicketEvent);
        }
        for (const Ref<BPMainScreenCardView>& shown : cards) {
            if (widget == shown->btnSkip) {
                // A second press within a second is not heard.
                if (Clock::Time() - lastSkipPress < 1) return;
                lastSkipPress = Clock::Time();
                flow::Raise(*this, kOpenSkipEvent);
            } else if (widget == shown->freeSlot->btnCollect) {
                SendButton("bp_reward", kScreenName);
                Collect(false, shown->milestone);
            } else if (widget == shown->paidSlot->btnCollect) {
                SendButton("bp_reward", kScreenName);
                if (!BattlePassProgressData::Me().GoldenTicketPurchased()) {
                    flow::Raise(*this, kOpenTicketEvent);
                } else {
                    Collect(true, shown->milestone);
                }
            } else {
                continue;
            }
            Refresh();
            return;
        }
    }

    Ref<Text> eventTitle;
    Ref<core::TimerView> timer;  ///< to the season's end
    Ref<ui::UIWidget> btnInfo;
    Ref<ui::UIWidget> btnGoldenTicket;
    Ref<GameObject> ticketBought;
    Ref<Text> specialReward;
    Ref<Text> progressText;
    Ref<Slider> progressBar;
    Ref<Text> nextMilestone;
    Ref<GameObject> cardList;
    Template<BPMainScreenCardView> card;
    Ref<GameObject> list;
    Ref<ScrollView> scroller;
    Ref<GameObject> lockOverlay;
    Ref<BPAnimationData> animation;
    std::vector<Ref<BPMainScreenCardView>> cards;
    bool hasEnded = false;
    ui::TapBlock hold;
    /// What the bar showed when it last stood still, for as long as the game runs.
    static inline float shownFill = 0;
    double lastSkipPress = -1;
    static inline bool taughtThisRun = false;
};
REGISTER(BPMainScreenView);

/// Skips to the next milestone for gems.
class SkipMilestoneView : public ui::UI {
    COMPONENT(SkipMilestoneView, UI, skipAmount, skipText)

    void OnInitialize() override {
        const EventListData* config = BPController::Me().GetCurrentEventConfigData();
        const EventBasicProgressData* entry = BattlePassProgressData::Me().CurrentEventData();
        if (!config || !entry) return;
        skipAmount->SetText(ToString(config->gemsCountToSkipMilestone));
        skipText->SetText(core::Localize("BattlePassSkipText", entry->currentMilestone + 2));
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        Log::Info(kTag, "[BP SKip Milestone Issue] Button Clicked. Widget - " + widget->Name());
        if (widget->Name() == "plusIconButton") {
            Log::Info(kTag, "[BP SKip Milestone Issue] Plus icon clicked");
            flow::Raise(*this, kOpenStoreEvent);
        } else if (widget->Name() == "btnSkipPay" && BPController::Me().SkipMilestone()) {
            flow::Close(*this);
        }
    }

    Ref<Text> skipAmount;
    Ref<Text> skipText;
};
REGISTER(SkipMilestoneView);

}  // namespace corvane::battlepass
