// The battle pass's screens: its states, the main screen with its bar and milestone cards, the
// skip, the golden ticket and its thanks, the intro, the unclaimed rewards, the flight of points
// to the HUD and the HUD icon itself.

#include <algorithm>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/support/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/content/public/DownloadSignals.h"
#include "game/core/flow/StateEvent.h"
#include "game/core/flow/StateManager.h"
#include "game/core/flow/WorldMapStateManager.h"
#include "game/core/monetization/Purchases.h"
#include "game/core/time/ServerTime.h"
#include "game/core/time/TimeText.h"
#include "game/core/time/TimerView.h"
#include "game/core/ui/GameUIInteractionBlockManager.h"
#include "game/core/ui/TooltipHandler.h"
#include "game/core/ui/TrailAnimationHandler.h"
#include "game/core/ui/UI.h"
#include "game/core/ui/UIWidget.h"
#include "game/core/worldmap/WorldMapData.h"
#include "game/economy/public/EconomyEvents.h"
#include "game/events/battlepass/BattlePass.h"
#include "game/events/battlepass/BattlePassStory.h"
#include "game/events/battlepass/public/BattlePassSignals.h"
#include "game/flow/public/Startup.h"
#include "game/level/public/FeatureUnlock.h"
#include "game/persistence/economy/LifeSystem.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/economy/RewardLooks.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/records/PlayerProfile.h"
#include "game/profile/public/AvatarReward.h"
#include "platform/bundles/ContentBundles.h"

namespace corvane::battlepass {

namespace {

constexpr char kScreenName[] = "bp_screen";
constexpr char kTicketScreenName[] = "bp_golden_ticket";
constexpr char kMainScreenTutorialPref[] = "FTUEBattlePassScreen";
/// The words of the prompt to fetch the event's content.
constexpr char kGoldenTicketKey[] = "BP_GoldenTicket";
const flow::Event kOpenStoreEvent{"OpenStore"};
constexpr char kShowLockOverlayTrigger[] = "ShowLockOverlay";

/// The main screen hears that a screen above it has closed.
struct ResumeBPMainScreenState {};

/// The event that the screens speak of: the live one, else the one that ended last.
int ShownEventId() {
    auto& progress = BattlePassProgressData::Me();
    if (const EventBasicProgressData* entry = progress.CurrentEventData()) return entry->id;
    const EventBasicProgressData* last = progress.GetLastEventData();
    return last ? last->id : -1;
}

std::string EventKey(BPAssetType type) {
    return BPAssetKeysData::Me()->GetKey(ShownEventId(), type);
}

Ref<Sprite> EventSprite(BPAssetType type) {
    const std::string key = EventKey(type);
    return key.empty() ? nullptr : Resources::Load<Sprite>(key);
}

void SendButton(const std::string& value, const std::string& screen) {
    Fire(analytics::ButtonClickValues{
        {value, screen, "", ToString(BattlePassProgressData::Me().CurrentEventId())}, {}});
}

/// A number in its shortest form: 2 as "2", 1.5 as "1.5".
std::string Short(float value) { return Format("{0}", value); }

std::string EventName() {
    const EventListData* config = BasicBattlePassConfigData::Me()->Find(ShownEventId());
    return config ? core::Localize(config->eventName) : std::string();
}

void ShowReward(const std::string& rewardId, Image& icon, Text& amount) {
    const std::string granted = GrantedRewardId(rewardId);
    const auto rewards = economy::RewardsOf(granted);
    const bool chest = granted != rewardId;
    if (rewards.empty()) return;
    icon.SetSprite(chest ? Resources::Load<Sprite>("icons/chest")
                         : economy::RewardIcon(rewards[0]));
    amount.SetText(chest ? std::string("x1") : economy::RewardQuantityText(rewards[0]));
}

}  // namespace

/// A state that shows the running event's own screen of one kind.
class BPScreenStateManager : public flow::StateManager {
    COMPONENT(BPScreenStateManager, StateManager, screenType)

public:
    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        auto& controller = BPController::Me();
        if (controller.AssetsDownloaded()) {
            isInCurrentState = true;
            LoadScreen();
            return;
        }
        // One prompt a run: a player who left the download is not asked again by every screen.
        if (controller.triedDownloadingOnce) {
            flow::Pop();
            return;
        }
        controller.triedDownloadingOnce = true;
        isInCurrentState = true;
        ui::GameUIInteractionBlockManager::BlockUnblockInteraction(false);
        const Ref<BPScreenStateManager> self = RefTo<BPScreenStateManager>(this);
        Fire(content::DownloadAssetForcefullySignal{
            controller.ActiveBattlePassAddressableLabel(), core::Localize(kGoldenTicketKey),
            [self] {
                BPController::Me().OnAssetDownloadComplete();
                Fire<LoadBPAssetsSignal>();
                if (self) self->LoadScreen();
            },
            [](const std::string&) {}});
    }

    void Exit() override {
        isInCurrentState = false;
        hold.reset();
        StateManager::Exit();
    }

    void Resume() override {
        StateManager::Resume();
        if (screenType == BPAssetType::MainScreen) Fire<ResumeBPMainScreenState>();
    }

    BPAssetType screenType = BPAssetType::None;

private:
    /// A screen that arrives once the state has been left is not shown.
    void LoadScreen() {
        if (!isInCurrentState) return;
        const std::string key = EventKey(screenType);
        if (key.empty()) {
            Log::Error(kTag, "No screen for " + EnumName(screenType));
            flow::Pop();
            return;
        }
        // A season packed as a download is read from its bundle for as long as its screen stands.
        const std::string label = BPController::Me().ActiveBattlePassAddressableLabel();
        if (!label.empty() && !hold) hold = std::make_shared<platform::BundleHold>(label);
        OpenScreen(key);
    }

    bool isInCurrentState = false;
    std::shared_ptr<platform::BundleHold> hold;
};
REGISTER(BPScreenStateManager);

/// The golden ticket's state: a purchase made while it was open is thanked for once it closes.
class GoldenTicketPurchaseStateManager : public BPScreenStateManager {
    COMPONENT(GoldenTicketPurchaseStateManager, BPScreenStateManager)

public:
    void Exit() override {
        BPScreenStateManager::Exit();
        if (std::exchange(purchasedGoldenTicket, false)) flow::Raise(kShowGratificationEvent);
    }

    static inline bool purchasedGoldenTicket = false;
};
REGISTER(GoldenTicketPurchaseStateManager);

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
            if (hasEnded) return flow::Pop();
            StartRoutine(Present(false));
        });
        // The season is over: the pass closes, at once or when the screen above it does.
        Subscribe<BPTimerComplete>([this] {
            hasEnded = true;
            if (flow::IsStateActive("BattlePass")) flow::Pop();
        });
        Subscribe<GoldenTicketPurchaseResponse>([this] { Refresh(); });
        timer->ScheduleTimer(EndDate());
    }

    void OnDisable() override {
        timer->UnsubscribeTicks();
        Block(false);  // a screen closed mid-sequence must not leave the game deaf
    }

public:
    static DateTime EndDate() {
        auto& progress = BattlePassProgressData::Me();
        const EventBasicProgressData* entry = progress.CurrentEventData();
        return entry ? progress.EndDateOf(*entry) : core::ServerTime::OptionBasedTime();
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
        if (!entry->IsLive() || !flow::IsStateActive("BattlePass")) co_return;
        // A scene of the event's story that is due comes first; the lesson follows the first.
        if (BPNarrationDataController::Me().GetCurrentNarrativeData()) {
            co_return tutorials::TellStory(BPNarrationDataController::Me());
        }
        // The lesson comes once a run at most: one cut short comes again next time.
        if ((opening || entry->narrationIndex > 0) &&
            !Preferences::HasKey(kMainScreenTutorialPref) && !std::exchange(taughtThisRun, true)) {
            flow::Raise(kMainScreenTutorialEvent);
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
    /// cards open, and the list moves to the new milestone. Taps wait meanwhile.
    Routine MilestoneSequence(int before) {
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
        if (std::exchange(isBlocking, block) == block) return;
        ui::GameUIInteractionBlockManager::BlockUnblockInteraction(block);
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
    static void Collect(bool paid, int milestone) {
        auto& controller = BPController::Me();
        const std::optional<economy::Reward> look = controller.LookOf(paid, milestone);
        if (!controller.CollectReward(paid, milestone)) return;
        if (look) return profile::ShowAvatarReward(look->InteralSystemID, look->ID());
        flow::Raise(economy::kShowRewardsEvent);
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == btnInfo) {
            SendButton("bp_info", kScreenName);
            flow::Raise(kOpenInfoEvent);
        } else if (widget == btnGoldenTicket) {
            SendButton(kTicketScreenName, kScreenName);
            flow::Raise(kOpenTicketEvent);
        }
        for (const Ref<BPMainScreenCardView>& shown : cards) {
            if (widget == shown->btnSkip) {
                // A second press within a second is not heard.
                if (Clock::Time() - lastSkipPress < 1) return;
                lastSkipPress = Clock::Time();
                flow::Raise(kOpenSkipEvent);
            } else if (widget == shown->freeSlot->btnCollect) {
                SendButton("bp_reward", kScreenName);
                Collect(false, shown->milestone);
            } else if (widget == shown->paidSlot->btnCollect) {
                SendButton("bp_reward", kScreenName);
                if (!BattlePassProgressData::Me().GoldenTicketPurchased()) {
                    flow::Raise(kOpenTicketEvent);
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
    bool isBlocking = false;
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
            flow::Raise(kOpenStoreEvent);
        } else if (widget->Name() == "btnSkipPay" && BPController::Me().SkipMilestone()) {
            flow::Pop();
        }
    }

    Ref<Text> skipAmount;
    Ref<Text> skipText;
};
REGISTER(SkipMilestoneView);

/// What the golden ticket gives, and its price.
class GoldenTicketPurchaseView : public ui::UI {
    COMPONENT(GoldenTicketPurchaseView, UI, getButton, priceText, subscriberMultiplierText,
              livesDescriptionText, livesText, deliveryTimeReductionText)

    void OnInitialize() override {
        Fire(analytics::CustomAWSAnalytics{
            "pop_up",
            {kTicketScreenName, "", "", ToString(BattlePassProgressData::Me().CurrentEventId())},
            {}});
        UpdateUI();
    }

    void OnEnable() override {
        Subscribe<GoldenTicketPurchaseResponse>(&GoldenTicketPurchaseView::OnPurchaseComplete);
        Subscribe(monetization::IAPCallbackSignal::Get(), &GoldenTicketPurchaseView::OnAnswer);
    }

    void UpdateUI() {
        std::string price = monetization::PriceOf(BPController::Me().SkuId());
        if (price.ends_with(".00")) price.resize(price.size() - 3);
        priceText->SetText(price);
        const EventListData* config = BPController::Me().GetCurrentEventConfigData();
        if (!config) return;
        const auto& paid = config->battlePassPaidTierData;
        subscriberMultiplierText->SetText(
            core::Localize("BattlePassPerkFollowers", Short(paid.subscriberMultiplier) + "x"));
        livesDescriptionText->SetText(core::Localize("BattlePassPerkLives", paid.livesRewardCount,
                                                     economy::LifeSystem::Me().Max()));
        livesText->SetText(ToString(paid.livesRewardCount));
        deliveryTimeReductionText->SetText(core::Localize(
            "BattlePassPerkDeliveries", Short(paid.upgradeTimeReductionPercent) + "%"));
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget != getButton) return;
        getButton->SetState(ui::WidgetState::NOT_INTERACTIVE);
        SendButton("bp_gt_activate", kTicketScreenName);
        monetization::Buy(BPController::Me().SkuId());
    }

    void OnAnswer(const monetization::IAPCallback& result) {
        if (result.skuId != BPController::Me().SkuId() || result.success) return;
        Log::Error(kTag, "GoldentTicket purchase failed");
        monetization::ShowPurchaseResult(false);
        getButton->SetState(ui::WidgetState::INTERACTIVE);
    }

    void OnPurchaseComplete(const GoldenTicketPurchaseResponse& response) {
        if (!response.success) return;
        GoldenTicketPurchaseStateManager::purchasedGoldenTicket = true;
        flow::Pop();
    }

    Ref<ui::UIWidget> getButton;
    Ref<Text> priceText;
    Ref<Text> subscriberMultiplierText;
    Ref<Text> livesDescriptionText;
    Ref<Text> livesText;
    Ref<Text> deliveryTimeReductionText;
};
REGISTER(GoldenTicketPurchaseView);

/// The thanks for a ticket: it plays, waits a little and closes itself.
class BPGoldenTicketGratificationView : public ui::UI {
    COMPONENT(BPGoldenTicketGratificationView, UI, waitTime)

    void OnInitialize() override { StartRoutine(CloseLater()); }

    Routine CloseLater() {
        co_await Seconds(waitTime);
        if (flow::IsStateActive("GoldenTicketThanks")) flow::Pop();
    }

    float waitTime = 7;
};
REGISTER(BPGoldenTicketGratificationView);

/// A new event introduces itself, with a picture for the player's avatar.
class BPIntroPopupView : public ui::UI {
    COMPONENT(BPIntroPopupView, UI, popupBgImage, eventTitle)

    void OnInitialize() override {
        ui::GameUIInteractionBlockManager::BlockUnblockInteraction(false);
        const bool female = persistence::profileRecord->avatarData.avatarGender ==
                            persistence::AvatarGender::Female;
        if (const auto picture = EventSprite(female ? BPAssetType::FemaleTriggerPopupBg
                                                    : BPAssetType::MaleTriggerPopupBg)) {
            popupBgImage->SetSprite(picture);
        }
        eventTitle->SetText(EventName());
        // Shown is seen: the map, which asks again as soon as this closes, offers it no more.
        BattlePassProgressData::Me().UpdateIntroScreenStatus();
    }

    Ref<Image> popupBgImage;
    Ref<Text> eventTitle;
};
REGISTER(BPIntroPopupView);

/// The rewards that an ended event still owed: closing the screen takes them all, at once.
class UnclaimedRewardScreenView : public ui::UI {
    COMPONENT(UnclaimedRewardScreenView, UI, seasonTextWidget, rewardParent, unclaimedReward)

    void OnInitialize() override {
        const EventBasicProgressData* last = BattlePassProgressData::Me().GetLastEndedEvent();
        const EventListData* config =
            last ? BasicBattlePassConfigData::Me()->Find(last->id) : nullptr;
        std::string text = core::LocalizeOr("BP_UnclaimedRewards2",
                                            "Hey <PlayerName>, you have unclaimed rewards "
                                            "from {0}.");
        // The season's title in the player's language, else as the configuration has it.
        text = Format(text,
                      config ? core::LocalizeOr(Format("BattlePassSeasonTitle{0}", config->eventId),
                                                config->eventTitle)
                             : std::string());
        const auto at = text.find("<PlayerName>");
        if (at != std::string::npos) {
            text.replace(at, 12, persistence::profileRecord->playerName);
        }
        seasonTextWidget->SetText(text);
        std::map<std::string, std::pair<Ref<GameObject>, economy::Reward>> lines;
        for (const std::string& id : BPController::Me().UnclaimedRewardIds()) {
            for (const economy::Reward& reward : economy::RewardsOf(id)) {
                // Rewards of one picture share a line: gems with gems, a booster with its kind.
                auto& [line, total] = lines[EnumName(reward.type) + ":" + reward.InteralSystemID];
                if (!line) {
                    line = unclaimedReward.Instantiate(rewardParent);
                    total = reward;
                } else {
                    total.Quantity += reward.Quantity;
                }
                economy::ShowRewardLook(*line, total);
            }
        }
    }

    void OnDestroy() override {
        const EventBasicProgressData* last = BattlePassProgressData::Me().GetLastEndedEvent();
        Fire(analytics::ButtonClickValues{
            {"bp_reward", kScreenName, "", ToString(last ? last->id : -1)}, {}});
        // However it closes, the rewards are the player's: claimed and marked as one.
        if (BPController::Me().ClaimUnclaimedRewards()) flow::Raise(economy::kShowRewardsEvent);
        UI::OnDestroy();
    }

    Ref<Text> seasonTextWidget;
    Ref<GameObject> rewardParent;
    Template<> unclaimedReward;
};
REGISTER(UnclaimedRewardScreenView);

/// The perks of the ticket, in words.
class BPPerkTextWidget : public Component {
    COMPONENT(BPPerkTextWidget, Component, perk, textKey)

    void OnEnable() override {
        const EventListData* config = BPController::Me().GetCurrentEventConfigData();
        if (!config) return;
        const auto& paid = config->battlePassPaidTierData;
        const std::string value = perk == "followers" ? Short(paid.subscriberMultiplier) + "x"
                                  : perk == "deliveries"
                                      ? Short(paid.upgradeTimeReductionPercent) + "%"
                                      : ToString(paid.livesRewardCount);
        GetComponent<Text>()->SetText(core::Localize(textKey, value));
    }

    std::string perk;
    std::string textKey;
};
REGISTER(BPPerkTextWidget);

/// The golden ticket's card in the store: the price, and a tap that opens the ticket's screen.
class BPIAPBundle : public Component {
    COMPONENT(BPIAPBundle, Component, buyButton, price)

    void OnEnable() override {
        std::string shown = monetization::PriceOf(BPController::Me().SkuId());
        if (shown.ends_with(".00")) shown.resize(shown.size() - 3);
        price->SetText(shown);
        ui::HearTaps(*this, {this, &BPIAPBundle::OnTap});
    }

    void OnTap(Ref<ui::UIWidget> widget) {
        if (widget->Is(buyButton)) Buy();
    }

    void Buy() {
        SendButton(kTicketScreenName, "iap_store");
        flow::Raise(kOpenTicketEvent);
    }

    Ref<Button> buyButton;
    Ref<Text> price;
};
REGISTER(BPIAPBundle);

/// The event's own pictures: the point, the frame and the outfits.
class BPEventSprite : public Component {
    COMPONENT(BPEventSprite, Component, kind)

    void OnEnable() override {
        const auto picture = EventSprite(kind);
        if (!picture) return;
        if (const auto image = GetComponent<Image>()) image->SetSprite(picture);
        if (const auto renderer = GetComponent<SpriteRenderer>()) renderer->SetSprite(picture);
    }

    BPAssetType kind = BPAssetType::None;
};
REGISTER(BPEventSprite);

/// The HUD icon's picture of the event in view.
class BPHudPicture : public Component {
    COMPONENT(BPHudPicture, Component)

    void OnEnable() override {
        const std::string key = BPController::Me().GetHUDIconAssetReference();
        if (const auto picture = key.empty() ? nullptr : Resources::Load<Sprite>(key)) {
            GetComponent<Image>()->SetSprite(picture);
        }
    }
};
REGISTER(BPHudPicture);

/// The pass on the map's HUD: locked with the level that opens it, or its time left and a badge
/// for rewards that wait.
class BattlePassHUDIconWidget : public ui::UIWidget {
    COMPONENT(BattlePassHUDIconWidget, UIWidget, lockedLook, unlockedLook, lockIconText, timer, cta,
              lockAnimator)

public:
    static inline Ref<BattlePassHUDIconWidget> shown;

private:
    void OnEnable() override {
        UIWidget::OnEnable();
        Subscribe<RefreshBPHUDIcon>(&BattlePassHUDIconWidget::UpdateUI);
        Subscribe<BPTimerComplete>(&BattlePassHUDIconWidget::UpdateUI);
        Subscribe<OnEventSettingComplete>(&BattlePassHUDIconWidget::UpdateUI);
        Subscribe<PlayBPUnlockAnimation>(&BattlePassHUDIconWidget::PlayUnlock);
        shown = RefTo<BattlePassHUDIconWidget>(this);
        UpdateUI();
    }

    void OnDisable() override {
        timer->UnsubscribeTicks();
        // A lock that stops opening must not leave the map deaf.
        if (std::exchange(isBlocking, false)) {
            ui::GameUIInteractionBlockManager::BlockUnblockInteraction(false);
        }
        UIWidget::OnDisable();
    }

    void UpdateUI() {
        auto& controller = BPController::Me();
        const bool visible = controller.CanShowIcon();
        SetVisible(visible);
        if (!visible) return;
        const bool unlocked = controller.IsBattlePassUnlocked() &&
                              BattlePassProgressData::Me().Record().unlockAnimationComplete;
        lockedLook->SetActive(!unlocked);
        unlockedLook->SetActive(unlocked);
        cta->SetActive(unlocked && BattlePassProgressData::Me().HasPendingRewards());
        const auto& condition = CoreBattlePassConfigData::Me()->unlockCondition;
        lockIconText->SetText(
            level::IsConditionMet({.world = condition.world, .restaurant = condition.restaurant})
                ? ToString(condition.level)
                : "?");
        const auto* restaurant =
            worldmap::WorldMapDataSO::FindRestaurant(level::LevelProgressManager::GetRestaurantId(
                static_cast<unsigned>(condition.world),
                static_cast<unsigned>(condition.restaurant)));
        tooltipSetup.Text =
            core::Localize("BattlePassUnlockAt", condition.level,
                           restaurant ? restaurant->GetLocalizedRestaurantName() : "");
        timer->UnsubscribeTicks();
        timer->Object()->SetActive(unlocked && controller.IsBattlePassActive());
        if (unlocked && controller.IsBattlePassActive())
            timer->ScheduleTimer(BPMainScreenView::EndDate());
    }

    void PlayUnlock(PlayBPUnlockAnimation& signal) {
        if (!Object()->IsActive()) return;
        signal.isPlaying = true;
        StartRoutine(Unlock(signal.onAnimationComplete));
    }

    Routine Unlock(Action<> done) {
        UpdateUI();
        lockedLook->SetActive(true);
        unlockedLook->SetActive(false);
        isBlocking = true;
        ui::GameUIInteractionBlockManager::BlockUnblockInteraction(true);
        co_await lockAnimator->Play("Shake");
        UpdateUI();
        isBlocking = false;
        ui::GameUIInteractionBlockManager::BlockUnblockInteraction(false);
        done();
    }

    void OnClicked() override {
        auto& controller = BPController::Me();
        if (!controller.IsBattlePassUnlocked() ||
            !BattlePassProgressData::Me().Record().unlockAnimationComplete) {
            ui::TooltipHandler::Show(RefTo<ui::UIWidget>(this), true);
            return;
        }
        if (!controller.IsBattlePassActive()) return;
        flow::Raise(controller.IsClaimedAllRewards() ? kShowCongratulationsEvent
                                                     : kOpenMainScreenEvent);
    }

    Ref<GameObject> lockedLook;
    Ref<GameObject> unlockedLook;
    Ref<Text> lockIconText;
    Ref<core::TimerView> timer;  ///< to the season's end
    Ref<GameObject> cta;
    Ref<Animator> lockAnimator;
    bool isBlocking = false;
};
REGISTER(BattlePassHUDIconWidget);

/// The golden frame round the player's portrait, while the running season's ticket is held: on
/// the map's HUD and on the profile. It springs in the first time it is seen in each place in a
/// season, and then only shines; on the map it waits until the map is bare.
class PlayerProfileFrameController : public Component {
    COMPONENT(PlayerProfileFrameController, Component, animator)

    void OnEnable() override {
        isInMainMenu = false;
        for (Ref<GameObject> up = Object()->Parent(); up; up = up->Parent()) {
            if (up->Name() == "MainMenu") isInMainMenu = true;
        }
        ShowGoldenFrame(false);
        Subscribe<RefreshProfileFrame>(&PlayerProfileFrameController::UpdateProfileFrame);
        UpdateProfileFrame();
    }

    void UpdateProfileFrame() {
        ShowGoldenFrame(false);
        if (!IsGoldenTicketActive() || !BattlePassProgressData::Me().CurrentEventData()) return;
        if (assetDownloadCheckCompleted) return LoadAndAssignSprite();
        // The frame is the season's own: its content must be on the device first.
        const Ref<PlayerProfileFrameController> self = RefTo<PlayerProfileFrameController>(this);
        Fire(content::DownloadAssetForcefullySignal{
            BPController::Me().ActiveBattlePassAddressableLabel(), core::Localize(kGoldenTicketKey),
            [self] {
                assetDownloadCheckCompleted = true;
                if (self && self->IsActiveAndEnabled()) self->LoadAndAssignSprite();
            },
            [](const std::string&) {}});
    }

    void LoadAndAssignSprite() {
        const auto picture = EventSprite(BPAssetType::ProfileFrameSprite);
        if (!picture) {
            Log::Error(kTag, "Cannot assign battle pass profile frame.");
            return;
        }
        GetComponent<Image>()->SetSprite(picture);
        if (!isInMainMenu) return TriggerAnimation();
        StartRoutine(RevealOnMap());
    }

    Routine RevealOnMap() {
        co_await Until([] {
            const auto map = flow::WorldMapStateManager::Instance();
            return map && !map->isLoadingScreenDisable && !flow::IsLoadingScreenVisible() &&
                   map->AutoPopupCheckFinished && map->onWorldMap;
        });
        TriggerAnimation();
    }

    void TriggerAnimation() {
        auto& progress = BattlePassProgressData::Me();
        EventBasicProgressData* entry = progress.CurrentEventData();
        if (!entry) return;
        bool& seen = isInMainMenu ? entry->mainMenuProfileFrameAnimationCompleted
                                  : entry->tabletMenuProfileFrameAnimationCompleted;
        ShowGoldenFrame(true);
        animator->Play(seen ? "Pulse" : "PopIn");
        if (!std::exchange(seen, true)) progress.Save();
    }

    void ShowGoldenFrame(bool show) { GetComponent<Image>()->SetAlpha(show ? 1.f : 0.f); }

    Ref<Animator> animator;
    bool isInMainMenu = false;
    /// The season's content was confirmed on the device in this run.
    static inline bool assetDownloadCheckCompleted = false;
};
REGISTER(PlayerProfileFrameController);

/// On the followers' picture: the golden ticket's follower multiplier, "2X", while it is held.
class BPSubscriberPerkUIController : public Component {
    COMPONENT(BPSubscriberPerkUIController, Component, Optional(defaultImage),
              bpSubsMultiplierWidget, multiplierText)

    void OnEnable() override {
        Subscribe<RefreshProfileFrame>(&BPSubscriberPerkUIController::Refresh);
        Refresh();
    }

    void Refresh() {
        const EventListData* config = BPController::Me().GetCurrentEventConfigData();
        const bool isShown = IsGoldenTicketActive() && config;
        if (isShown) {
            multiplierText->SetText(
                Format("{0}X", Short(config->battlePassPaidTierData.subscriberMultiplier)));
        }
        ShowBPPerkUI(isShown);
    }

    void ShowBPPerkUI(bool gtPurchased) {
        if (defaultImage) defaultImage->SetActive(!gtPurchased);
        bpSubsMultiplierWidget->SetActive(gtPurchased);
    }

    Ref<GameObject> defaultImage;  ///< what stands there without the ticket
    Ref<GameObject> bpSubsMultiplierWidget;
    Ref<Text> multiplierText;
};
REGISTER(BPSubscriberPerkUIController);

/// Points won since the last visit fly from the middle of the map to the pass's icon.
class BPTrailView : public ui::UI {
    COMPONENT(BPTrailView, UI, point, seconds)

    void OnInitialize() override {
        auto& controller = BPController::Me();
        const EventBasicProgressData* entry = BattlePassProgressData::Me().CurrentEventData();
        if (entry) controller.SetPreviousBPCurrencyCount(entry->battlePassCurrencyEarned);
        if (!controller.AssetsDownloaded()) {
            if (flow::IsStateActive("BattlePassTrail")) flow::Pop();
            return;
        }
        StartRoutine(Fly());
    }

    Routine Fly() {
        const Ref<BattlePassHUDIconWidget> icon = BattlePassHUDIconWidget::shown;
        if (icon && icon->Object()->IsActive()) {
            const Vec2 start = point->GetTransform()->WorldPosition();
            const Vec2 end = icon->GetTransform()->WorldPosition();
            for (float t = 0; t < seconds; t += Clock::DeltaTime()) {
                const float k = t / seconds;
                const Vec2 arc{0, 160 * 4 * k * (1 - k)};
                point->GetTransform()->SetWorldPosition(start + (end - start) * k + arc);
                co_await NextFrame();
            }
        }
        if (flow::IsStateActive("BattlePassTrail")) flow::Pop();
    }

    Ref<GameObject> point;
    float seconds = 1.2f;
};
REGISTER(BPTrailView);

}  // namespace corvane::battlepass
