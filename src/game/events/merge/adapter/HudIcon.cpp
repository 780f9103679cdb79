// The way into the event from the map: its icon on the HUD, the reveal when it opens, the
// download of its art, and the map's turns that fetch that art and show the end of the event.

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/localization/Localize.h"
#include "game/core/network/NetworkUtility.h"
#include "game/core/states/AutoPopupStep.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/core/states/WorldMapStateSignals.h"
#include "game/core/time/TimeText.h"
#include "game/core/time/Timer.h"
#include "game/events/merge/adapter/MergeEventAdapter.h"
#include "game/events/merge/adapter/Screens.h"
#include "game/level/public/FeatureUnlock.h"
#include "game/persistence/entry/GameModule.h"
#include "game/worldmap/public/FeatureType.h"

namespace corvane::merge {

namespace {

MergeEventAdapter& Adapter() { return MergeEventAdapter::Me(); }
bool IsOnline() { return core::NetworkUtility::IsInternetConnection(); }

const persistence::GameModule module({.name = "MergeEvent", .forceResolve = [] {
                                          // Read now, so that cloud save finds it loaded.
                                          (void)mergeEventRecord->eventId;
                                          // No lesson is still running after a launch.
                                          mergeEventRecord->isFtueRunning = false;
                                          OpenScreenStack();
                                          Adapter().InitMergeEvent();
                                      }});

const level::FeatureUnlockCheck unlockCheck(worldmap::FeatureType::MergeEvent,
                                            [] { return Adapter().IsUnlocked(); });

/// Opens the end of the event, once its art is here; else fetches it for the next visit.
bool ShowPopup() {
    auto& adapter = Adapter();
    if (adapter.IsAssetReady()) {
        adapter.ShouldAutoPopup = false;
        adapter.ExecuteEndFlow();
        return IsMergeScreenOpen();
    }
    Log::Info(kTag, "Merge event => Event Asset is not ready so trying to download again.");
    adapter.ShouldAutoPopup = false;
    if (const MergeEvent* current = adapter.CurrentEvent()) {
        auto done = std::make_shared<bool>(false);
        adapter.AssetDownloadCompleteEvent.Add(
            {&adapter, [done](bool isSuccess, const std::string&) {
                 if (std::exchange(*done, true)) return;
                 if (isSuccess) Adapter().ShouldAutoPopup = true;
             }});
        adapter.LoadAssets(current->id);
    }
    return false;
}

/// The running event's art is fetched quietly as the map opens.
const flow::AutoPopupStep assetsStep("MergeAssets", [](flow::WorldMapStateManager&) {
    auto& adapter = Adapter();
    if (const MergeEvent* current = adapter.CurrentEvent();
        current && adapter.CurrentEventMeta() && !adapter.IsAssetReady() && IsOnline()) {
        adapter.LoadAssets(current->id);
    }
    return flow::AutoPopupResult::Pass;
});

/// The icon turns from locked to open, once, with the map's celebration.
const flow::AutoPopupStep unlockStep("MergeUnlock", [](flow::WorldMapStateManager&) {
    auto& adapter = Adapter();
    if (!IsOnline() || !adapter.IsUnlocked() || !adapter.CanShowHUDIcon() ||
        adapter.EventData().contentUnlockShown) {
        return flow::AutoPopupResult::Pass;
    }
    adapter.EventData().contentUnlockShown = true;
    adapter.SaveProgression(false);
    Fire<CreateHudIconSignal>();
    Fire(worldmap::ShowFeatureUnlockAnimation{worldmap::FeatureType::MergeEvent});
    return flow::AutoPopupResult::Shown;
});

const flow::Event kTeachIconEvent{"TeachMergeIcon"};

bool IsIconShowing();

/// Then, once an event, the guide points at the icon.
const flow::AutoPopupStep tutorialStep("MergeIconTutorial", [](flow::WorldMapStateManager& map) {
    auto& adapter = Adapter();
    const MergeEvent* current = adapter.CurrentEvent();
    if (!IsOnline() || !current || !adapter.IsUnlocked() || !adapter.CanShowHUDIcon() ||
        !adapter.EventData().contentUnlockShown || adapter.EventData().iconFTUECompleted ||
        current->eventEndsOn <= EventNowSeconds() || !IsIconShowing()) {
        return flow::AutoPopupResult::Pass;
    }
    map.CanTriggerHUDOutroAnimation = false;  // the lesson points at the HUD
    Fire<flow::HudIntroSignal>();
    map.Raise(kTeachIconEvent);
    return flow::AutoPopupResult::Shown;
});

/// The end of the event, when it came while the player was elsewhere.
const flow::AutoPopupStep endStep("MergePopup", [](flow::WorldMapStateManager&) {
    if (!Adapter().ShouldAutoPopup || !ShowPopup()) return flow::AutoPopupResult::Pass;
    // The event's screens stack over the map; closing them lets the chain go on.
    return flow::AutoPopupResult::OnStage;
});

}  // namespace

/// The event's button on the map's HUD: locked until the event opens, then its time and the
/// rewards that wait; a tap fetches what is missing and goes in.
class MergeHudIconView : public ui::UI {
    COMPONENT(MergeHudIconView, UI, button, lockObject, lockText, timerObject, timerText,
              notificationIcon, notificationText, noInternetIcon, tooltip, tooltipText)

    void OnEnable() override {
        Subscribe<CreateHudIconSignal>(&MergeHudIconView::Refresh);
        Subscribe<DestroyHudIconSignal>(&MergeHudIconView::Refresh);
        Subscribe<flow::WorldMapStateEnteredSignal>(&MergeHudIconView::Refresh);
        Subscribe<flow::WorldMapResumedSignal>(&MergeHudIconView::Refresh);
        Subscribe<core::InternetStateChangeSignal>(&MergeHudIconView::Refresh);
        Refresh();
    }

    void OnDisable() override { StopTimer(); }

    bool IsLocked() const {
        return !Adapter().IsUnlocked() || !Adapter().EventData().contentUnlockShown;
    }

    void Refresh() {
        auto& adapter = Adapter();
        const MergeEvent* current = adapter.CurrentEvent();
        const bool isLocked = IsLocked();
        const bool hasEnded = current && current->eventEndsOn <= EventNowSeconds();
        button->SetActive(adapter.CanShowHUDIcon() && (isLocked || (current && !hasEnded)));
        lockObject->SetActive(isLocked);
        if (const auto& trigger = adapter.CoreLiveOpsInfo().unlockTrigger;
            trigger && trigger->triggerOption) {
            lockText->SetText(std::to_string(trigger->triggerOption->level));
        }
        noInternetIcon->SetActive(!isLocked && !IsOnline());
        const int unclaimed = isLocked ? 0 : adapter.GetUnclaimedRewardCount();
        notificationIcon->SetActive(unclaimed > 0);
        notificationText->SetText(unclaimed < 10 ? std::to_string(unclaimed) : "9+");
        timerObject->SetActive(!isLocked && current);
        // An event already over has no time to count: a timer for it would end at once, and its
        // end would start it again.
        if (!isLocked && current && !hasEnded && timerId <= 0) StartTimer(current->eventEndsOn);
    }

    void StartTimer(long long endsOn) {
        StopTimer();
        timerId = core::Timer::Me().Schedule(
            {.endTime = DateTime::FromUnixSeconds(static_cast<double>(endsOn)),
             .tickEvent = {this, &MergeHudIconView::OnTick},
             .completeEvent = {this, &MergeHudIconView::TimerCompleteListener},
             .tag = "mergeEventIcon"});
        OnTick(DateTime::FromUnixSeconds(static_cast<double>(endsOn)) - EventNow(), 0);
    }

    void StopTimer() {
        if (timerId > 0) core::Timer::Me().Remove(timerId);
        timerId = 0;
    }

    void OnTick(TimeSpan remaining, float) {
        timerText->SetText(core::GetRemainingTimeIn2digit(std::max(remaining.TotalSeconds(), 0.0)));
    }

    void TimerCompleteListener() {
        timerId = 0;
        Fire<CheckForEventExpireSignal>();
        Refresh();
        const auto map = flow::WorldMapStateManager::Instance();
        if (map && map->onWorldMap && map->IsIdle() && Adapter().ShouldAutoPopup) ShowPopup();
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == button) OnHudIconClicked(false);
    }

public:
    /// A tap, the player's own or the one that ends the icon's lesson.
    void OnHudIconClicked(bool isLesson) {
        if (!IsOnline()) return ShowTooltip(core::Localize("MergeNoInternet"));
        if (IsLocked()) {
            const auto& trigger = Adapter().CoreLiveOpsInfo().unlockTrigger;
            const int level = trigger && trigger->triggerOption ? trigger->triggerOption->level : 0;
            return ShowTooltip(core::Localize("MergeUnlocksAt", level));
        }
        auto& adapter = Adapter();
        const MergeEvent* current = adapter.CurrentEvent();
        if (!current) return;
        if (isLesson) {
            // The lesson is over once its tap is in: it does not come again in this event.
            auto& data = adapter.EventData();
            data.completedFtueId = 1;
            data.iconFTUECompleted = true;
            data.isFtueRunning = false;
            adapter.SaveProgression(false);
            TrackEvent("merge_ftue", {}, {std::to_string(current->id), "1_icon_click"});
        }
        TrackEvent("ui_button_click", {},
                   {std::to_string(current->id), "merge_event_hud_icon", "world_map"});
        if (adapter.IsAssetReady()) return HandleHudIconClickAfterDownloadCheck();
        StartDownload(current->id);
    }

    bool IsShowing() const { return button->IsActiveAndEnabled(); }

private:
    /// The download popup shows the series; it closes and the event opens once all is here.
    void StartDownload(std::uint8_t id) {
        auto& adapter = Adapter();
        adapter.AssetDownloadCompleteEvent.Add(this, &MergeHudIconView::OnDownloaded);
        ShowDialog(EventScreen::DownloadPopup);
        adapter.LoadAssets(id);
    }

    void OnDownloaded(bool isSuccess, const std::string&) {
        Adapter().AssetDownloadCompleteEvent.Remove(this, &MergeHudIconView::OnDownloaded);
        if (!isSuccess) return;  // the popup shows the failure, and its retry
        CloseScreenOf(EventScreen::DownloadPopup);
        HandleHudIconClickAfterDownloadCheck();
    }

    static void HandleHudIconClickAfterDownloadCheck() {
        const MergeEvent* current = Adapter().CurrentEvent();
        if (current && current->isIntroShowed) {
            Fire<LoadGamePlaySceneSignal>();
            return;
        }
        ShowDialog(EventScreen::Intro);
    }

    void ShowTooltip(const std::string& text) {
        hideTooltip.Stop();
        tooltipText->SetText(text);
        tooltip->SetActive(true);
        hideTooltip = After(2, {this, [this] { tooltip->SetActive(false); }});
    }

public:
    /// For the download popup's retry.
    void Retry() {
        if (const MergeEvent* current = Adapter().CurrentEvent()) {
            Adapter().AssetDownloadCompleteEvent.Remove(this, &MergeHudIconView::OnDownloaded);
            Adapter().AssetDownloadCompleteEvent.Add(this, &MergeHudIconView::OnDownloaded);
            Adapter().LoadAssets(current->id);
        }
    }

private:
    Ref<ui::UIWidget> button;
    Ref<GameObject> lockObject;
    Ref<Text> lockText;
    Ref<GameObject> timerObject;
    Ref<Text> timerText;
    Ref<GameObject> notificationIcon;
    Ref<Text> notificationText;
    Ref<GameObject> noInternetIcon;
    Ref<GameObject> tooltip;
    Ref<Text> tooltipText;
    int timerId = 0;
    RoutineHandle hideTooltip;
};
REGISTER(MergeHudIconView);

namespace {

bool IsIconShowing() {
    const auto icon = FindObjectOfType<MergeHudIconView>();
    return icon && icon->IsShowing();
}

}  // namespace

/// The tap that ends the icon's lesson: it does what the player's tap does, and holds the map's
/// popups while the screens it opened are up.
class MergeIconTapStateManager : public flow::StateManager {
    COMPONENT(MergeIconTapStateManager, StateManager)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        if (const auto icon = FindObjectOfType<MergeHudIconView>()) {
            Adapter().EventData().isFtueRunning = true;
            icon->OnHudIconClicked(true);
        }
        StartRoutine(LeaveWhenClosed());
    }

    void Exit() override {
        StopAllRoutines();
        StateManager::Exit();
    }

    Routine LeaveWhenClosed() {
        co_await NextFrame();
        co_await While([] { return IsMergeScreenOpen(); });
        Close();
    }
};
REGISTER(MergeIconTapStateManager);

/// The progress of the event's download, with a panel and a retry when it fails or the network
/// is gone.
class MergeEventDownloadPopupView : public UIView {
    COMPONENT(MergeEventDownloadPopupView, UIView, withInternet, withoutInternet, progressSlider,
              txtProgress, txtErrorText, btnRetry, btnOkay, timeout)

    void OnInitialize() override {
        UIView::OnInitialize();
        Adapter().AssetDownloadProgressEvent.Add(this,
                                                 &MergeEventDownloadPopupView::UpdateProgress);
        Adapter().AssetDownloadCompleteEvent.Add(this, &MergeEventDownloadPopupView::OnComplete);
        isDownloadRunning = true;
        withInternet->SetActive(true);
        withoutInternet->SetActive(false);
        UpdateProgress(0);
    }

    void OnDestroy() override {
        Adapter().AssetDownloadProgressEvent.Remove(this,
                                                    &MergeEventDownloadPopupView::UpdateProgress);
        Adapter().AssetDownloadCompleteEvent.Remove(this, &MergeEventDownloadPopupView::OnComplete);
        UIView::OnDestroy();
    }

    void Update() override {
        if (IsOnline()) {
            offlineSince.reset();
            return;
        }
        if (!offlineSince) offlineSince = Clock::Time();
        if (isDownloadRunning && Clock::Time() - *offlineSince >= timeout)
            SwitchToNoInternetPopup("");
    }

    void UpdateProgress(float progress) {
        if (!isDownloadRunning) return;
        progressSlider->SetValue(progress);
        std::string text = core::Localize("downloadProgress");
        if (text == "downloadProgress") text = "Download progress: {0}";
        const double percent = std::nearbyint(progress * 100.0);  // halves go to the even one
        txtProgress->SetText(Replace(text, "{0}", Format("{0:0.00}%", percent)));
    }

    void OnComplete(bool isSuccess, const std::string& error) {
        if (!isDownloadRunning) return;
        isDownloadRunning = false;
        if (!isSuccess) SwitchToNoInternetPopup(error);
    }

    void SwitchToNoInternetPopup(const std::string& error) {
        isDownloadRunning = false;
        withInternet->SetActive(false);
        withoutInternet->SetActive(true);
        txtErrorText->SetText(error.empty() ? core::Localize("MergeNoInternetDetail") : error);
    }

    void OnButton(Ref<ui::UIWidget> widget) override {
        if (widget == btnOkay) return OnCloseButtonClick();
        if (widget == btnRetry) {
            withInternet->SetActive(true);
            withoutInternet->SetActive(false);
            isDownloadRunning = true;
            offlineSince.reset();
            UpdateProgress(0);
            if (const auto icon = FindObjectOfType<MergeHudIconView>()) icon->Retry();
        }
    }

    Ref<GameObject> withInternet;
    Ref<GameObject> withoutInternet;
    Ref<Slider> progressSlider;
    Ref<Text> txtProgress;
    Ref<Text> txtErrorText;
    Ref<ui::UIWidget> btnRetry;
    Ref<ui::UIWidget> btnOkay;
    float timeout = 5;
    bool isDownloadRunning = false;
    std::optional<double> offlineSince;
};
REGISTER(MergeEventDownloadPopupView);

}  // namespace corvane::merge
