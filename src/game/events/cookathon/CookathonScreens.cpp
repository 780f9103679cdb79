// The marathon's screens: the state that fetches its content and waits for the reward art, the
// screen with its bar, milestone boxes and countdown, where reached milestones are claimed, and
// the info screen.

#include "engine/support/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/content/public/DownloadSignals.h"
#include "game/core/economy/EconomyEvents.h"
#include "game/core/localization/Localize.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/core/time/TimeText.h"
#include "game/core/ui/GameUIInteractionBlockManager.h"
#include "game/core/ui/SoundSignals.h"
#include "game/core/ui/UI.h"
#include "game/core/ui/UIWidget.h"
#include "game/economy/public/CurrentReward.h"
#include "game/economy/public/Grant.h"
#include "game/economy/public/RewardSource.h"
#include "game/events/cookathon/CookathonFlow.h"
#include "game/events/cookathon/CookathonSystem.h"
#include "game/flow/public/DeepLinks.h"
#include "game/persistence/economy/LifeSystem.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/economy/RewardLooks.h"
#include "game/persistence/economy/RewardSignals.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/ui/public/BGSoundIdHandler.h"
#include "platform/bundles/ContentBundles.h"

namespace corvane::cookathon {

namespace {

constexpr char kTag[] = "Cookathon";
// The milestones' rewards are told where they are claimed; their popup adds nothing.
const economy::RewardSource milestoneRewards(kSource, kSource);
constexpr char kScreenTemplate[] = "CookathonScreen";
constexpr char kInfoTemplate[] = "CookathonInfoPopup";

CookathonSystem& System() { return CookathonSystem::Me(); }

std::string TwoUnits(int seconds) {
    return core::GetRemainingTimeIn2digit(static_cast<double>(seconds));
}

}  // namespace

/// The box pictures of each milestone, closed and open.
struct CookathonRewardSpriteInfo {
    // Matches CookathonMilestoneData::milestoneId; the pictures are looked up by it, not by their
    // place in the list.
    int milestoneId = 0;
    Ref<Sprite> sprite;
    Ref<Sprite> openBox;
    FIELDS(milestoneId, sprite, openBox)
};

// Looks up the box pictures by milestone id. An id without an entry gives a null sprite, and the
// milestone's view then hides its box image.
class CookathonRewardSpritesSO : public Asset {
    ASSET(CookathonRewardSpritesSO, Asset, cookathonRewardSpriteInfos)

public:
    Ref<Sprite> GetMilestoneSprite(int id) const {
        const auto* info = Find(id);
        return info ? info->sprite : nullptr;
    }
    Ref<Sprite> GetMilestoneOpenBoxSprite(int id) const {
        const auto* info = Find(id);
        return info ? info->openBox : nullptr;
    }

    std::vector<CookathonRewardSpriteInfo> cookathonRewardSpriteInfos;

private:
    // The first entry with the id wins. The pointer goes into the vector, so it holds only as long
    // as the list is not changed.
    const CookathonRewardSpriteInfo* Find(int id) const {
        const auto found = std::ranges::find(cookathonRewardSpriteInfos, id,
                                             &CookathonRewardSpriteInfo::milestoneId);
        return found == cookathonRewardSpriteInfos.end() ? nullptr : &*found;
    }
};
REGISTER(CookathonRewardSpritesSO);

/// One milestone on the bar: its box, closed with the time that reaches it or open once claimed,
/// its rewards in a tooltip, and a tick.
class CookathonMilestonView : public ui::UI {
    COMPONENT(CookathonMilestonView, UI, mTimeWidget, timePill, mRewardWidget, checkMarkWidget,
              rewardBtnWidget, boxImage, rewardtooltipWidget, mRewardParent, tooltipSeconds,
              tooltipOverhang)

public:
    // Fills a freshly made view. UpdateSprites() adds reward entries without clearing earlier
    // ones, so a second call on the same view would list the rewards twice.
    void SetData(const CookathonMilestoneData& milestone) {
        // A copy is kept because RefreshUI() and IsClaimed() need the id long after this call.
        milestoneData = milestone;
        rewardtooltipWidget->SetActive(false);
        mTimeWidget->SetText(TwoUnits(milestone.milestoneStreamTimeInSec));
        // The art is read only here, which is why the state waits for isAssetLoaded before it
        // opens the screen. Without art the tooltip gets no entries.
        if (const auto* art = System().RewardArtOf(milestone.milestoneRewardId)) {
            UpdateSprites(*art);
        }
        RefreshUI();
    }

    // Asks the system anew whether the milestone is claimed, so it can be called again at any
    // time; the screen does so after a claim to switch the box from closed to open.
    void RefreshUI() {
        const bool isClaimed = System().IsMilestoneComplete(milestoneData.milestoneId);
        const auto boxes = Resources::Only<CookathonRewardSpritesSO>();
        const Ref<Sprite> box = !boxes ? nullptr
                                : isClaimed
                                    ? boxes->GetMilestoneOpenBoxSprite(milestoneData.milestoneId)
                                    : boxes->GetMilestoneSprite(milestoneData.milestoneId);
        boxImage->SetActive(static_cast<bool>(box));
        if (box) boxImage->SetSprite(box);
        timePill->SetActive(!isClaimed);
        checkMarkWidget->SetActive(isClaimed);
    }

    bool IsClaimed() const { return System().IsMilestoneComplete(milestoneData.milestoneId); }

    /// What the box holds, in its bubble for a while.
    void ShowRewards() {
        // The timer of an earlier showing must go first. With 2.5 seconds, a tap 2 seconds after
        // the last one would otherwise see the bubble vanish after half a second.
        hideTooltip.Stop();
        rewardtooltipWidget->SetActive(true);
        hideTooltip = StartRoutine(ShowForAWhile());
    }

private:
    Routine ShowForAWhile() {
        co_await NextFrame();  // the bubble has its size now
        KeepTooltipInside();
        co_await Seconds(tooltipSeconds);
        rewardtooltipWidget->SetActive(false);
    }

    /// The bubble of a box near an end of the bar moves inwards, its tail still on the box.
    void KeepTooltipInside() {
        // The box's position is measured from the middle of its parent. With a parent 800 wide and
        // an overhang of 60 the limit is 460; a bubble 200 wide on a box at 400 would end at 500,
        // so it shifts by -40. At -400 the same sums give +40.
        const auto bubble = rewardtooltipWidget->GetTransform();
        const float half = bubble->Size().x / 2;
        const float x = Object()->GetTransform()->LocalPosition().x;
        const float limit = Object()->Parent()->GetTransform()->Size().x / 2 + tooltipOverhang;
        float shift = 0;
        if (x + half > limit) {
            shift = limit - (x + half);
        } else if (x - half < -limit) {
            shift = -limit - (x - half);
        }
        // The shift replaces the old position instead of adding to it, so repeated showings do not
        // drift and a shift of 0 centres the bubble again.
        bubble->SetPosition({shift, bubble->Position().y});
        if (const auto tail = rewardtooltipWidget->Find("tail")) {
            // The tail moves along with the bubble, so it takes the opposite shift to stay over
            // the box.
            tail->GetTransform()->SetPosition({-shift, tail->GetTransform()->Position().y});
        }
    }

    void UpdateSprites(const std::vector<economy::Reward>& rewards) {
        for (const economy::Reward& reward : rewards) {
            // An entry of type None has nothing to show and gets no line in the tooltip.
            if (reward.type == economy::RewardType::None) continue;
            const auto entry = mRewardWidget.Instantiate(mRewardParent);
            entry->GetComponentInChildren<Image>(true)->SetSprite(economy::RewardIcon(reward));
            entry->GetComponentInChildren<Text>(true)->SetText(economy::RewardQuantityText(reward));
        }
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        // A claimed box no longer answers taps; its rewards have been handed out.
        if (widget == rewardBtnWidget && !IsClaimed()) ShowRewards();
    }

    Ref<Text> mTimeWidget;
    Ref<GameObject> timePill;
    Template<> mRewardWidget;
    Ref<GameObject> checkMarkWidget;
    Ref<ui::UIWidget> rewardBtnWidget;
    Ref<Image> boxImage;
    Ref<GameObject> rewardtooltipWidget;
    Ref<GameObject> mRewardParent;
    // Counted from the frame after the bubble appears, once it has been placed.
    float tooltipSeconds = 2.5f;
    /// How far past the ends of the bar a bubble may reach.
    float tooltipOverhang = 60;
    CookathonMilestoneData milestoneData;
    RoutineHandle hideTooltip;
};
REGISTER(CookathonMilestonView);

/// The day's marathon: the bar of stream time with a box per milestone, the countdown, a tip, the
/// way to a restaurant and the info. As it opens the bar moves up from where it stood last time,
/// and then every milestone reached meanwhile is claimed at once.
class CookathonViewUI : public ui::UI {
    COMPONENT(CookathonViewUI, UI, startStreamWidget, startLabel, eventInfoWidget, btnClose,
              sliderInfoWidget, sliderLabelAnchor, tipWidget, milestoneView, milestoneParent,
              milestoneSlider, cookathonTimerView, sliderSpeed, introAnimationEndTime,
              rewardsPopupdelay, rewardUIUpdateDelay, rewardBoxData)

public:
    /// The rewards popup above it has closed.
    void OnResumeUI() {
        // Called by CookathonStateManager::Resume(). With every milestone claimed there is nothing
        // left to play for, so the screen leaves; otherwise it stays open for the next box.
        Log::Debug(kTag, "[Cookathon] Resume state: ");
        if (System().AreAllMilestonesClaimed()) {
            Log::Debug(kTag, "[Cookathon] : On resume view : Exit View");
            ExitView();
        }
    }

private:
    void OnInitialize() override {
        const auto& day = System().GetConfig();
        // The lower bound of 1 keeps the range from being empty when the day's total is 0.
        milestoneSlider->SetRange(
            0, static_cast<float>(std::max(day.eventTotalMilestoneTimeInSecs, 1)));
        CreateMilestone();
    }

    void OnEnable() override {
        Subscribe(&CookathonViewUI::OnRewardClaimed);
        // A reset changes the stored total, so the texts and the bar are brought up to date
        // through the same path as on opening.
        Subscribe<CookathonDataResetSignal>(&CookathonViewUI::UpdateStreamSliderTimer);
        UpdateViewText();
        // Starts the whole chain of an opening: the bar moves, then reached milestones are
        // claimed, and if there are none the next box shows its contents.
        UpdateStreamSliderTimer();
        ticking = StartRoutine(CountDown());
    }

    void OnDisable() override {
        // A screen that leaves in the middle of its animation must not leave the game deaf.
        hold.Lift();
    }

    void UpdateViewText() {
        // Below one second streamed counts as not started. GoToStreamingRestaurant() uses the same
        // test to name its analytics event, so the label and the event agree.
        const int total = CookathonSystem::Data().totalStreamtime;
        tipWidget->SetText(core::Localize(total < 1 ? "CookathonTipText1" : "CookathonTipText2"));
        startLabel->SetText(core::Localize(total < 1 ? "CookathonStartButton" : "CookathonButton"));
        sliderInfoWidget->SetText(TwoUnits(total));
    }

    void CreateMilestone() {
        const auto& milestones = System().GetConfig().milestonesData;
        const auto count = static_cast<float>(milestones.size());
        for (std::size_t i = 0; i < milestones.size(); ++i) {
            const auto marker = milestoneView.Instantiate(milestoneParent);
            // Boxes stand at equal steps whatever their times: with four milestones at 0.25, 0.5,
            // 0.75 and 1. For this reason the bar's target comes from SliderValueFor() and not
            // from the raw seconds.
            const float at = static_cast<float>(i + 1) / count;
            marker->GetTransform()->SetAnchors({at, 0.5f}, {at, 0.5f});
            marker->GetTransform()->SetPosition({0, 0});
            const auto view = marker->GetComponent<CookathonMilestonView>();
            view->SetData(milestones[i]);
            // Kept in the order of the configuration, which is ascending in time; ShowNextBox()
            // relies on it to find the nearest unclaimed box.
            milestonViews.push_back(view);
        }
    }

    void UpdateStreamSliderTimer() {
        UpdateViewText();
        // One animation at a time: two would both move the bar and both go on to claim. A stopped
        // one never reaches its Block(false), so the new one, which ends with that call, also
        // frees the taps.
        animation.Stop();
        animation = StartRoutine(AnimateSlider(
            SliderValueFor(CookathonSystem::Data().totalStreamtime, System().GetConfig())));
    }

    void PlaceTimeLabel() {
        // The label's anchor is the filled share of the bar: a value of 150 out of 600 puts it at
        // 0.25. The test avoids a division by zero.
        const float at = milestoneSlider->MaxValue() > 0
                             ? milestoneSlider->Value() / milestoneSlider->MaxValue()
                             : 0;
        sliderLabelAnchor->GetTransform()->SetAnchors({at, 0}, {at, 0});
    }

    /// The bar plays for the marathon's own screen and holds its taps, never those of a screen
    /// opened over it: while one covers it, the bar waits to start and to end.
    static bool IsOnTop() { return flow::IsStateActive(kCookathonState); }

    // Moves the bar from lastSliderValue to `target`, then hands over to the claim. Taps are held
    // from the start of the movement until it ends, so the player cannot leave or start a level
    // halfway.
    Routine AnimateSlider(int target) {
        co_await Until(&CookathonViewUI::IsOnTop);
        Block(true);
        milestoneSlider->SetValue(static_cast<float>(CookathonSystem::Data().lastSliderValue));
        PlaceTimeLabel();
        co_await Seconds(introAnimationEndTime);
        while (milestoneSlider->Value() < static_cast<float>(target)) {
            // The step is per frame, not per second: at a speed of 10 the way from 0 to 300 takes
            // 30 frames.
            const float next = milestoneSlider->Value() + static_cast<float>(sliderSpeed);
            // Cuts the last step short, so a bar at 295 with a speed of 10 stops at a target of
            // 300 and not at 305.
            milestoneSlider->SetValue(std::min(next, static_cast<float>(target)));
            if (next >= static_cast<float>(target)) {
                CookathonSystem::Data().lastSliderValue = target;
            }
            PlaceTimeLabel();
            co_await NextFrame();
        }
        // Also covers a loop that never ran. If the bar already stood at 300 and the target is
        // 200, the larger value stays, so the bar does not move backwards.
        CookathonSystem::Data().lastSliderValue =
            std::max(CookathonSystem::Data().lastSliderValue, target);
        co_await NextFrame();
        co_await Until(&CookathonViewUI::IsOnTop);
        Block(false);
        // After a claim the next box is not shown from here; OnRewardClaimed() does that once the
        // rewards are collected.
        if (!CheckAndTriggerRewards()) ShowNextBox();
    }

    /// The player sees what the next box holds before playing for it.
    void ShowNextBox() {
        // The first unclaimed view in milestone order is the next goal. With all of them claimed
        // none is found and no bubble opens.
        const auto next = std::ranges::find_if(
            milestonViews,
            [](const Ref<CookathonMilestonView>& view) { return view && !view->IsClaimed(); });
        if (next != milestonViews.end()) (*next)->ShowRewards();
    }

    void Block(bool block) { hold.Set(block); }

    /// Every milestone reached and not yet claimed is claimed together, in one grant. False when
    /// there was none.
    bool CheckAndTriggerRewards() {
        std::vector<std::string> rewards;
        int lastMilestoneId = 0;
        bool isClaimed = false;
        // Both steps capture locals of this function by reference, and `isClaimed` is read right
        // after the call, so they have to run before Run() returns.
        economy::Run(
            {.name = "cookathon_milestones",
             .Execute =
                 [&] {
                     // Fills `rewards` and `lastMilestoneId` for the steps below; both mean
                     // something only when it returns true.
                     isClaimed = System().TryClaimMilestoneReward(rewards, lastMilestoneId);
                     if (!isClaimed) return;
                     // All the rewards go in as one list, so a single box stands for them, chosen
                     // by the one id that the claim hands back even if several milestones were
                     // claimed.
                     economy::ClaimRewards(
                         {.rewardIds = rewards,
                          .source = kSource,
                          .rewardBoxId = economy::RewardBoxOf(rewardBoxData, lastMilestoneId)});
                 },
             .Tell =
                 [&] {
                     // The flag is taken and cleared before the early return. An automatic opening
                     // without a claim would otherwise leave it set, and a later claim after a tap
                     // on the icon would be reported as automatic.
                     const bool isShownByItself = std::exchange(System().isShownByItself, false);
                     if (!isClaimed) return;
                     // A box reached is told with its claim, so once whatever kills
                     // the game between the popup and the claim.
                     if (isShownByItself) {
                         System().SendEventAnalytics("milestone", lastMilestoneId);
                     }
                     SendRewardClaimAnalytics(rewards);
                 }});
        if (!isClaimed) return false;
        // Taps stay held through the delay, so the player cannot close the screen between the
        // grant and the popup that shows it.
        Block(true);
        After(rewardsPopupdelay, {this, [this] {
                                      Block(false);
                                      Log::Debug(kTag, "[Cookathon] Showing reward UI");
                                      flow::Raise(*this, economy::kShowRewardsEvent);
                                      // The cooldown is started only after the popup has been
                                      // raised. The screen itself stays beneath it and leaves
                                      // through OnResumeUI() when the popup closes.
                                      if (System().AreAllMilestonesClaimed()) {
                                          Log::Debug(kTag, "[Cookathon] : Acivate force cooldown");
                                          System().ActivateForceCooldown();
                                      }
                                  }});
        return true;
    }

    // Sends one event for each gem or coin reward inside the claimed ids. The ids may be groups,
    // so each is first opened into its single rewards.
    void SendRewardClaimAnalytics(const std::vector<std::string>& rewards) {
        using Progress = level::LevelProgressManager;
        const unsigned world = Progress::GetCurrentWorld();
        const unsigned restaurant = Progress::GetCurrentRestaurant();
        for (const std::string& id : rewards) {
            for (const economy::Reward& reward : economy::RewardsOf(id)) {
                const char* name =
                    reward.type == economy::RewardType::PremiumCurrency ? "gems_sourced"
                    : reward.type == economy::RewardType::GrindCurrency ? "coin_sourced"
                                                                        : nullptr;
                // Rewards that are neither gems nor coins have no event name and are left out.
                if (!name) continue;
                // The values are told apart by position alone: quantity, milestone, world,
                // restaurant, level. Changing their order changes what the event says.
                Fire(analytics::CustomAWSAnalytics{
                    name,
                    {kSource, "", "", "", ""},
                    {static_cast<double>(reward.Quantity),
                     static_cast<double>(System().CurrentMilestone()),
                     static_cast<double>(world + 10),
                     static_cast<double>(analytics::ToRestaurantId(world, restaurant)),
                     static_cast<double>(Progress::GetLevel())}});
            }
        }
    }

    void OnRewardClaimed(const economy::RewardCollectedSignal&) {
        // Nothing in this class clears the flag, so the refresh and the reset below run once in
        // the life of a view, however many collected signals arrive.
        if (std::exchange(rewardClaimed, true)) return;
        refresh.Stop();
        // The boxes keep their closed look for this delay, then all of them are redrawn and the
        // next unclaimed one opens its bubble.
        refresh = After(rewardUIUpdateDelay, {this, [this] {
                                                  for (const auto& view : milestonViews) {
                                                      if (view) view->RefreshUI();
                                                  }
                                                  ShowNextBox();
                                              }});
        if (System().CanReset) System().ResetStreamData();
    }

    // Reads the end time anew on each pass, so a change of the window is followed without a
    // restart.
    Routine CountDown() {
        while (true) {
            const std::int64_t left =
                CookathonSystem::Data().eventEndTime - System().SystemTime().UnixSeconds();
            // Zero still counts as running: with an end at 1000 the text shows no time left at
            // 1000, and the loop ends once the clock reads 1001.
            if (left < 0) break;
            cookathonTimerView->SetText(TwoUnits(static_cast<int>(left)));
            co_await RealSeconds(0.5f);
        }
        // The countdown of the map's icon fires the same signal, so those who listen must bear
        // hearing it more than once.
        Fire(CookathonEventEndSignal{});
        // Beneath the rewards popup the screen leaves once it comes back.
        if (flow::IsStateActive(kCookathonState)) ExitView();
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == btnClose) return ExitView();
        if (widget == eventInfoWidget) return flow::Raise(*this, kOpenCookathonInfoEvent);
        if (widget == startStreamWidget) GoToStreamingRestaurant();
    }

    // The shared way out for the close button, the countdown, the resume and the trip to a
    // restaurant. It gives the map back its HUD animations, of which the icon switches the outro
    // off when it is tapped.
    void ExitView() {
        if (const auto map = flow::WorldMapStateManager::Instance()) {
            map->CanTriggerHUDIntroAnimation = true;
            map->CanTriggerHUDOutroAnimation = true;
        }
        Log::Debug(kTag, "[Cookathon] UI Exit");
        flow::Close(kCookathonState);
    }

    /// Into a restaurant to play: the current one, or the furthest if the configuration says so.
    void GoToStreamingRestaurant() {
        // The marathon may have ended since the screen opened; the tap then does nothing.
        if (!System().IsEventActiveAndEnabled()) return;
        using Progress = level::LevelProgressManager;
        unsigned world = Progress::GetCurrentWorld();
        unsigned restaurant = Progress::GetCurrentRestaurant();
        if (CookathonSystem::Config().lastUnlockedRestaurantOnly) {
            world = Progress::GetLastUnlockedWorld();
            // The link needs an index within the world, so the last unlocked restaurant is
            // converted first.
            restaurant = Progress::GetRestaurantIndex(Progress::GetLastUnlockedRestaurant());
        }
        // Without a life to play with, the lives screen is raised instead. This screen stays open
        // and no start is reported.
        if (!economy::LifeSystem::Me().CanPlay())
            return flow::Raise(*this, economy::kOpenLivesEvent);
        const bool isFirst = CookathonSystem::Data().totalStreamtime < 1;
        Fire(analytics::ButtonClickValues{
            {isFirst ? "cookathon_start" : "cookathon_continue", kSource, "", "", ""},
            {0, 0, 0, 0, 0}});
        // World 1 and restaurant 2 give "goto_restaurant?restaurant=w1r2".
        const std::string link = Format("goto_restaurant?restaurant=w{0}r{1}", world, restaurant);
        Log::Debug(kTag, "[Cookathon] Navigate to Restaurant = " + link);
        // The marathon's state closes before the link is followed, so the navigation does not
        // begin with this screen still open.
        ExitView();
        flow::NavigateTo(link);
    }

    Ref<ui::UIWidget> startStreamWidget;
    Ref<Text> startLabel;
    Ref<ui::UIWidget> eventInfoWidget;
    Ref<ui::UIWidget> btnClose;
    Ref<Text> sliderInfoWidget;
    Ref<GameObject> sliderLabelAnchor;
    Ref<Text> tipWidget;
    Template<> milestoneView;
    Ref<GameObject> milestoneParent;
    Ref<Slider> milestoneSlider;
    Ref<Text> cookathonTimerView;
    // Units of the bar added per frame.
    int sliderSpeed = 10;
    float introAnimationEndTime = 0.5f;
    // Seconds between the grant and its popup, with taps held.
    float rewardsPopupdelay = 0.5f;
    // Seconds between the first collected reward and the redrawing of the boxes.
    float rewardUIUpdateDelay = 1.35f;
    std::vector<economy::RewardBoxToMilestoneIdMap> rewardBoxData;

    std::vector<Ref<CookathonMilestonView>> milestonViews;
    bool rewardClaimed = false;
    // Holds the taps during the bar's movement and before the popup; OnDisable() lifts it if
    // neither gets to its end.
    ui::TapBlock hold;
    RoutineHandle animation;
    RoutineHandle refresh;
    RoutineHandle ticking;
};
REGISTER(CookathonViewUI);

namespace {

/// Fetches the marathon's content when it is not on the device, then holds it and opens `screen`.
/// With `waitsForArt`, the screen waits for the reward art as well.
class CookathonContentState : public flow::StateManager {
    // Open() leads to OnDownloaded() directly or through a download, and from there to
    // OpenWhenReady(). The state can be left during either wait, and `isStateActive` tells the
    // late steps about it.
    COMPONENT(CookathonContentState, StateManager)

protected:
    void Open(std::string screen, bool waitsForArt) {
        screenTemplate = std::move(screen);
        waitForArt = waitsForArt;
        // Set before the download is asked for, because its failure callback tests it.
        isStateActive = true;
        if (content::IsDownloaded(kCookathonLabel)) return OnDownloaded();
        Fire(content::DownloadAssetForcefullySignal{
            kCookathonLabel,
            core::Localize("CookathonTitle"),
            {this, &CookathonContentState::OnDownloaded},
            {this, [this](const std::string&) {
                 Log::Warning(kTag, "[Coookathon] Asset Load Failed");
                 // The player may have left while the download ran; a state that has already
                 // exited is not closed again.
                 if (isStateActive) flow::Close(*this);
             }}});
    }

    void Exit() override {
        // Cleared first, so a routine still waiting for the art opens no screen. The content is
        // let go last, after the base class has finished its own exit.
        isStateActive = false;
        StateManager::Exit();
        hold.reset();
    }

    bool isStateActive = false;

private:
    void OnDownloaded() {
        Preferences::SetInt(kIsCookathonDownloadedKey, 1);
        hold = std::make_shared<platform::BundleHold>(kCookathonLabel);
        // Downloaded content can still fail to be held. No screen is opened then, since its
        // template and pictures come with that content.
        if (!hold->isHeld) {
            Log::Warning(kTag, "[Cookathon] Asset Load Fail");
            return flow::Close(*this);
        }
        // Runs before the wait for the art, so a derived state learns that the content is there
        // even if the player leaves during that wait.
        OnContentHeld();
        StartRoutine(OpenWhenReady());
    }

    /// The content is on the device and held; the screen is about to open.
    virtual void OnContentHeld() {}

    Routine OpenWhenReady() {
        while (waitForArt && !System().isAssetLoaded) co_await NextFrame();
        // The wait can take many frames, and the player may have left in the meantime.
        if (isStateActive) OpenScreen(screenTemplate);
    }

    std::string screenTemplate;
    bool waitForArt = false;
    std::shared_ptr<platform::BundleHold> hold;
};
REGISTER(CookathonContentState);

class CookathonStateManager : public CookathonContentState {
    COMPONENT(CookathonStateManager, CookathonContentState)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        // Asked for before Open(), whose routine waits for isAssetLoaded, so the art can load
        // while the content is being fetched.
        System().LoadRewardAsset();
        Open(kScreenTemplate, true);
        // Starts at once, without waiting for the content; Exit() puts the landing music back
        // whether or not a screen was ever shown.
        ui::PlayMusic(ui::BGSoundID::CookAThon);
    }

    // The first opening counts as used only once its content could be had: a first visit offline
    // leaves it for the next one.
    void OnContentHeld() override {
        // From now on the map opens the marathon by itself only when a milestone waits to be
        // claimed. It is saved at once so that this survives a restart.
        CookathonSystem::Data().playedUnlockSequence = true;
        CookathonSystem::SaveData();
    }

    void Resume() override {
        StateManager::Resume();
        // There may be no screen yet when the state resumes, as it opens only after the content
        // and the art are ready.
        if (const auto view = Screen<CookathonViewUI>()) view->OnResumeUI();
    }

    void Exit() override {
        ui::PlayMusic(ui::BGSoundIdHandler::GetLandingScreenBGSoundID());
        CookathonContentState::Exit();
    }
};
REGISTER(CookathonStateManager);

class CookathonInfoStateManager : public CookathonContentState {
    COMPONENT(CookathonInfoStateManager, CookathonContentState)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        // The info screen shows no milestone boxes and so does not wait for reward art. It keeps
        // the empty OnContentHeld(), so reading the info does not use up the first opening.
        Open(kInfoTemplate, false);
    }
};
REGISTER(CookathonInfoStateManager);

}  // namespace

}  // namespace corvane::cookathon
