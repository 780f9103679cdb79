// The merge event's screens as a stack of their own, on the map and in the event's scene, and
// the way into that scene and out of it.

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/economy/EconomyEvents.h"
#include "game/core/services/Singleton.h"
#include "game/core/states/BackButtonManager.h"
#include "game/core/states/LoadSceneManager.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/states/WorldMapStateSignals.h"
#include "game/core/time/CoroutineScheduler.h"
#include "game/events/merge/adapter/MergeEventAdapter.h"
#include "game/events/merge/adapter/Screens.h"

namespace corvane::merge {

REGISTER(UIView);

namespace {

const flow::Event kOpenSettingsEvent{"OpenSettings"};
constexpr char kEventScene[] = "MergeGame";
const flow::Event kEnterEvent{"EnterMergeEvent"};
/// What a screen of the event sounds like as it opens and closes, unless it has its own.
constexpr char kShowSoundId[] = "merge-open";
constexpr char kHideSoundId[] = "merge-close";
/// The event's popups draw beneath the game's own, which only ever open over them: the store that
/// a short wallet leads to, the settings, the rewards popup.
constexpr int kPopupOrder = -2;

}  // namespace

/// Keeps the open screens of the event, the top one first.
class MergeEventStateHandler : public core::Singleton<MergeEventStateHandler> {
public:
    MergeEventStateHandler() {
        SignalManager::Subscribe(this, &MergeEventStateHandler::OnScreenChange);
        SignalManager::Subscribe<GoBackOnScreenSignal>(this, &MergeEventStateHandler::HideCurrent);
        SignalManager::Subscribe<ResetAllScreenSignal>(this, &MergeEventStateHandler::Reset);
        SignalManager::Subscribe<LoadGamePlaySceneSignal>(this, &MergeEventStateHandler::Enter);
        SignalManager::Subscribe<CloseEventSignal>(this, &MergeEventStateHandler::Close);
    }

    bool IsOpen() { return Top() != nullptr; }

private:
    void OnScreenChange(const ScreenChangeSignal& signal) {
        // The game's own store and settings open over the event's screens.
        if (signal.Screen == EventScreen::Store)
            return (void)flow::Raise(kMergeEventState, economy::kOpenStoreEvent);
        if (signal.Screen == EventScreen::Settings)
            return (void)flow::Raise(kMergeEventState, kOpenSettingsEvent);
        if (signal.ShowHideOption == ScreenOption::Show) HideCurrent({Top(), {}});
        ShowScreen(signal.Screen);
    }

    /// The template of a screen, from the running event's holder or the shared one.
    Template<> GetPrefabForScreen(EventScreen screen) {
        auto& adapter = MergeEventAdapter::Me();
        const auto event = adapter.EventAssets();
        const auto generic = adapter.GenericAssets();
        switch (screen) {
            case EventScreen::Scrapbook: return generic ? generic->scrapeBookScreen : Template<>();
            case EventScreen::GamePlayInfo: return generic ? generic->gameInfoPopup : Template<>();
            case EventScreen::DownloadPopup: return Template<>("MergeDownloadPopup");
            case EventScreen::InternetPopup: return Template<>("MergeInternetPopup");
            default: break;
        }
        if (!event) {
            Log::Error(kTag, Format("no art of the event for the screen {0}", EnumName(screen)));
            return {};
        }
        switch (screen) {
            case EventScreen::Intro: return event->introPopup;
            case EventScreen::EventHub: return event->eventHubDashboardScreen;
            case EventScreen::EventInfo: return event->eventInfoScreen;
            case EventScreen::Pause: return event->pausePopup;
            case EventScreen::LevelWin: return event->levelWinPopup;
            case EventScreen::LevelLose: return event->levelFailPopup;
            case EventScreen::QuitConfirmation: return event->quitConfirmationPopup;
            case EventScreen::RestartConfirmation: return event->restartConfirmationPopup;
            case EventScreen::EventComplete: return event->eventCompletePopup;
            case EventScreen::PendingRewards: return event->pendingRewardPopup;
            case EventScreen::EventExpire: return event->eventExpirePopup;
            case EventScreen::EnergyPurchase: return event->energyPurchaseView;
            case EventScreen::EventExtension: return event->eventExtensionView;
            case EventScreen::EventExtensionCancellationConfirmation:
                return event->eventExtensionCancellationConfirmation;
            case EventScreen::ReviveBooster: return event->levelFailReviveBosterPopup;
            default: return {};
        }
    }

    void ShowScreen(EventScreen screen) {
        const Template<> prefab = GetPrefabForScreen(screen);
        if (!prefab || !prefab.Exists()) return;
        const auto former = Top();
        const auto view = prefab.Instantiate()->GetComponent<UIView>();
        if (!view) return;
        if (const auto canvas = view->GetComponent<Canvas>();
            canvas && canvas->SortingLayer() == "Popup") {
            canvas->SetSortingOrder(kPopupOrder);
        }
        view->screen = screen;
        Log::Info(kTag, Format("MergeEvent screen: {0}", EnumName(screen)));
        // A screen that opens another as it wakes already stands below it.
        const auto at = std::ranges::find(screens, former);
        screens.insert(at == screens.end() ? screens.begin() : at, view);
        if (former) former->OnDeactivate();
        if (Top() != view) return;
        view->OnActivate();
        if (!view->PlayShowSound()) PlayMergeSound(kShowSoundId);
    }

    void HideCurrent(const GoBackOnScreenSignal& signal) {
        Ref<UIView> view = signal.view;
        if (signal.screen) {
            const auto found = std::ranges::find_if(screens, [&](const Ref<UIView>& open) {
                return open && open->screen == *signal.screen;
            });
            if (found != screens.end()) view = *found;
        }
        // A screen that has left already, or one that is leaving, closes nothing more.
        if (!view || std::ranges::find(screens, view) == screens.end()) return;
        const bool wasTop = view == Top();
        if (!view->PlayHideSound()) PlayMergeSound(kHideSoundId);
        view->OnDeactivate();
        // Removed from the stack now, gone at the end of the frame: a screen that closes itself
        // in its own tap goes on to the end of it, deaf to every tap after it.
        std::erase(screens, view);
        const auto group = view->Object()->GetOrAddComponent<CanvasGroup>();
        group->interactable = false;
        group->blocksRaycasts = false;
        Destroy(view->Object());
        if (const auto next = Top(); wasTop && next) next->OnActivate();
    }

    void Reset() {
        for (const auto& view : screens) {
            if (!view) continue;
            view->OnDeactivate();
            Destroy(view->Object());
        }
        screens.clear();
    }

    void Enter() {
        Reset();
        // Already in the event's scene (an extension bought on its end): its hub opens again.
        if (Scenes::ActiveName() == kEventScene && flow::IsStateActive(kMergeEventState)) {
            return ShowScreen(EventScreen::EventHub);
        }
        flow::Raise(*this, kEnterEvent);
    }

    void Close() {
        Reset();
        if (Scenes::ActiveName() == kEventScene)
            return (void)flow::Raise(kMergeEventState, flow::kPreGameEvent);
        // On the map the chain of popups goes on.
        core::CoroutineScheduler::RunInNextFrame([] { Fire<flow::ContinueWithAutopopup>(); });
    }

    Ref<UIView> Top() {
        std::erase_if(screens, [](const Ref<UIView>& view) { return !view; });
        return screens.empty() ? nullptr : screens.front();
    }

    std::vector<Ref<UIView>> screens;
};

void UIView::OnInitialize() { MergeEventStateHandler::Me(); }

bool UIView::PlayOwnSound(const std::string& soundId) const {
    if (!playSound || soundId.empty()) return false;
    PlayMergeSound(soundId);
    return true;
}

void UIView::OnEnable() {
    flow::BackButtonManager::AddSelfBackButtonHandler(this, [this] {
        // While a purchase plays out the key is taken, and does nothing.
        if (MergeEventAdapter::Me().isBackButtonDisabled) return true;
        return HandleBackButton();
    });
    UpdateView();
}

void UIView::FlyEnergy(const Template<ParticleSystem>& flight, const Ref<GameObject>& from,
                       const Ref<GameObject>& to, float seconds, Action<> landed, Action<> done) {
    struct Progress {
        bool hasLanded = false;
        bool isDone = false;
    };
    const auto progress = std::make_shared<Progress>();
    const Action<> land{this, [progress, landed] {
                            if (!std::exchange(progress->hasLanded, true)) landed();
                        }};
    const Action<> finish{this, [progress, land, done] {
                              land();
                              if (!std::exchange(progress->isDone, true)) done();
                          }};
    // However the flight goes, the screen is not held past its time.
    After(seconds, finish);
    if (!flight.Exists() || !from || !to) return;
    const auto canvas = GetComponentInParent<Canvas>();
    const auto effect = flight.Instantiate(canvas ? canvas->Object() : Object());
    effect->GetTransform()->SetWorldPosition(from->GetTransform()->WorldPosition());
    effect->arrived.Add(land);
    effect->finished.Add(finish);
    effect->SetActive(true);
    effect->FlyTo(to);
}

bool UIView::HandleBackButton() {
    if (!IsLoaderActive()) OnCloseButtonClick();
    return true;
}

void UIView::OnClick(Ref<ui::UIWidget> widget) {
    if (btnClose && widget == btnClose) return OnCloseButtonClick();
    OnButton(widget);
}

/// The event's scene: it loads, and the hub opens in it, with the event's info the first time.
class MergeEventSceneStateManager : public flow::StateManager {
    COMPONENT(MergeEventSceneStateManager, StateManager)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        flow::LoadSceneManager::Instance()->LoadScene(
            kEventScene, {this, &MergeEventSceneStateManager::OnLoaded});
    }

    void OnLoaded(bool isLoaded) {
        auto& adapter = MergeEventAdapter::Me();
        const MergeEvent* current = adapter.CurrentEvent();
        if (!isLoaded || !current || !adapter.EventAssets()) {
            Log::Error(kTag, "the event's scene could not open");
            return (void)flow::Raise(kMergeEventState, flow::kPreGameEvent);
        }
        merge::ShowScreen(EventScreen::EventHub);
        if (!current->isInfoScreenDisplayed) ShowDialog(EventScreen::EventInfo);
    }
};
REGISTER(MergeEventSceneStateManager);

bool IsMergeScreenOpen() { return MergeEventStateHandler::Me().IsOpen(); }
void OpenScreenStack() { MergeEventStateHandler::Me(); }

}  // namespace corvane::merge
