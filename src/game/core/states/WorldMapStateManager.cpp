#include "game/core/states/WorldMapStateManager.h"

#include <algorithm>

#include "engine/input/EventSystem.h"
#include "engine/support/Boundary.h"
#include "game/core/Core.h"
#include "game/core/economy/EconomyEvents.h"
#include "game/core/level/LevelMode.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/network/NetworkSignals.h"
#include "game/core/states/LoadingScreenManager.h"

namespace corvane::flow {
namespace {

constexpr char kAnalyticsName[] = "worldmap";
Ref<WorldMapStateManager> instance;

/// Once a launch, how long the player waited for a map that takes taps.
Routine ReportTheFirstTaps() {
    co_await Until(
        [] { return EventSystem::IsEnabled() && !LoadingScreenManager::IsLoadingScreenVisible(); });
    co_await EndOfFrame();
    Log::Info("Startup", Format("The map takes taps {0:0.00} s after launch",
                                Clock::WallSecondsSinceLaunch()));
}

}  // namespace

REGISTER(WorldMapStateManager);

Ref<WorldMapStateManager> WorldMapStateManager::Instance() { return instance; }

void WorldMapStateManager::Awake() { instance = this; }

void WorldMapStateManager::OnEnable() {
    Subscribe<ContinueWithAutopopup>(&WorldMapStateManager::ContinueWithAutoPopups);
    Subscribe<flow::LoginSuccessFromSettings>(&WorldMapStateManager::ContinueWithAutoPopups);
    // What waited for the network, a feature's celebration among them, comes once it is back.
    Subscribe<core::InternetStateChangeSignal>(
        [this](const core::InternetStateChangeSignal& change) {
            if (change.UpdatedState) OnBackOnline();
        });
    Subscribe<core::NetworkStateChanged>([this](const core::NetworkStateChanged& change) {
        if (change.hasInternetConnectivity) OnBackOnline();
    });
}

void WorldMapStateManager::OnBackOnline() {
    if (canShowPreBoosterScreen && AutoPopupCheckFinished && pendingShows == 0) {
        ContinueWithAutoPopups();
    }
}

void WorldMapStateManager::Enter(const StateEvent& event) {
    canShowPreBoosterScreen = true;
    StateManager::Enter(event);
    level::SetLevelMode(level::LevelMode::Normal);
    Fire<economy::CheckForPendingRewardsCollect>();
    Fire<level::DeactivateAllBoosterSignal>();
    Fire<WorldMapStateEnteredSignal>();
    ContinueWithAutoPopups();
    static bool isReported = false;
    if (!std::exchange(isReported, true)) StartRoutine(ReportTheFirstTaps());
}

void WorldMapStateManager::Resume() {
    canShowPreBoosterScreen = true;
    isStepClosing = std::exchange(isCoveredByStep, false);
    StateManager::Resume();
    Fire<WorldMapResumedSignal>();
    level::SetLevelMode(level::LevelMode::Normal);
    Fire<level::DeactivateAllBoosterSignal>();
    ContinueWithAutoPopups();
}

void WorldMapStateManager::Pause() {
    canShowPreBoosterScreen = false;
    isCoveredInTurn = isCoveredInTurn || !turn.empty();
    isCoveredByStep = !turn.empty();
    StateManager::Pause();
    Fire<WorldMapPausedSignal>();
    onWorldMap = showNoInternetPopup = false;
    ledNowhere.clear();
    if (std::exchange(CanTriggerHUDOutroAnimation, true)) Fire<HudOutroSignal>();
}

void WorldMapStateManager::Exit() {
    canShowPreBoosterScreen = false;
    StateManager::Exit();
    StopAllRoutines();
    pendingShows = 0;
    ++visit;
    ledNowhere.clear();
    hasReturnedfromGameplay = false;
    isCoveredByStep = isStepClosing = false;
    if (CanTriggerHUDOutroAnimation) Fire<HudOutroSignal>();
}

void WorldMapStateManager::ContinueWithAutoPopups() {
    // Beneath a popup its events would lead nowhere and be lost; resuming runs the chain anyway.
    if (!canShowPreBoosterScreen) return;
    // A state that closes during a step's turn resumes the map inside the chain: the pass under
    // way goes on past that step, and runs again on the next frame only if it stopped short.
    if (isPassUnderWay) {
        isPassAgainDue = true;
        return;
    }
    // A step's state is still to come: the chain goes on once it has come and gone, or never will.
    if (pendingShows > 0) return;
    // The state that a step opened still plays its way out: its step may not be asked again
    // before that state is gone. The map takes taps meanwhile; the pass comes once it is gone.
    if (isStepClosing && IsAStateClosing()) {
        if (afterClosing.IsDone()) afterClosing = StartRoutine(ContinueOnceClosed());
        return;
    }
    isStepClosing = false;
    isPassUnderWay = true;
    isPassAgainDue = false;
    BeginPass();
    const AutoPopupResult result = RunSteps();
    isPassUnderWay = false;
    if (std::exchange(isPassAgainDue, false) && IsUncovered() && !AutoPopupCheckFinished) {
        Frame::Post({this, &WorldMapStateManager::ContinueWithAutoPopups});
    }
    if (result == AutoPopupResult::Stop) return;
    if (finalWait.IsDone()) finalWait = StartRoutine(ExecuteAfterPopUps());
    showNoInternetPopup = true;
}

Routine WorldMapStateManager::ContinueOnceClosed() {
    co_await Until([] { return !IsAStateClosing(); });
    afterClosing = {};
    isStepClosing = false;
    ContinueWithAutoPopups();
}

void WorldMapStateManager::TakeTurn(const std::string& place, const Action<>& play) {
    const bool wasUnderWay = std::exchange(isPassUnderWay, true);
    turn = place;
    isCoveredInTurn = false;
    Log::Debug(AutoPopupStep::kChain, Format("'{0}' takes its turn", place));
    // One broken feature must not keep the map from ever settling.
    Guard("an automatic popup", play);
    Log::Debug(AutoPopupStep::kChain, Format("'{0}' ends its turn", place));
    turn.clear();
    isPassUnderWay = wasUnderWay;
}

void WorldMapStateManager::NoteLedNowhere(const std::string& place) {
    if (place.empty()) return;
    if (!isCoveredInTurn) {
        Log::Warning(AutoPopupStep::kChain,
                     Format("'{0}' opened nothing; the chain goes on", place));
        return ledNowhere.push_back(place);
    }
    Log::Warning(
        AutoPopupStep::kChain,
        Format("'{0}' closed its state as it opened; it waits for the next launch", place));
    closedAtOnce.push_back(place);
}

void WorldMapStateManager::BeginPass() {
    AutoPopupCheckFinished = false;
    if (std::exchange(CanTriggerHUDIntroAnimation, true)) Fire<HudIntroSignal>();
    Fire<EnteredWorldMapSignal>();
}

AutoPopupResult WorldMapStateManager::RunSteps() {
    auto result = AutoPopupStep::RunPhase("before", *this);
    if (result != AutoPopupResult::Pass) return result;
    onWorldMap = true;
    result = AutoPopupStep::RunPhase("selection", *this);
    if (result != AutoPopupResult::Pass) return result;
    AnnounceArrival();
    if (CheckForNarrative()) return AutoPopupResult::Shown;
    AutoPopupCheckFinished = true;
    return AutoPopupResult::Pass;
}

void WorldMapStateManager::AnnounceArrival() {
    Fire(CurrentOpenState{kAnalyticsName});
    Fire(OnEnterWorldMapState{kAnalyticsName});
    onWorldMap = true;
}

bool WorldMapStateManager::CheckForNarrative() {
    const bool isNarrationAvailable =
        AutoPopupStep::RunPhase("narrative", *this) != AutoPopupResult::Pass;
    showNoInternetPopup = !isNarrationAvailable;
    return isNarrationAvailable;
}

void WorldMapStateManager::WhenPanelsClear(Action<> show) {
    ++pendingShows;
    StartRoutine(ShowWhenPanelsClear(turn, std::move(show)));
}

Routine WorldMapStateManager::ShowWhenPanelsClear(std::string place, Action<> show) {
    co_await While([this] {
        return isLoadingScreenDisable || LoadingScreenManager::IsLoadingScreenVisible();
    });
    if (canShowPreBoosterScreen) TakeTurn(place, show);
    EndPendingShow(place);
}

void WorldMapStateManager::EndPendingShow(const std::string& place) {
    --pendingShows;
    // Covered meanwhile, the map runs the chain again when it resumes.
    if (!IsUncovered()) return;
    NoteLedNowhere(place);
    isPassAgainDue = false;
    ContinueWithAutoPopups();
}

struct LaterShow::Held {
    Ref<WorldMapStateManager> map;
    std::string place;
    int visit = 0;
    bool isHeld = true;

    bool IsOnMap() const { return isHeld && map && map->visit == visit; }

    // Let go inside the store's own work (its grant written, refused or forgotten), the chain goes
    // on at the next frame rather than in the middle of it.
    void LetGo() {
        if (!IsOnMap()) return;
        isHeld = false;
        Frame::Post({map, [map = map.Get(), place = place, visit = visit] {
                         if (map->visit == visit) map->EndPendingShow(place);
                     }});
    }
    ~Held() { LetGo(); }
};

LaterShow WorldMapStateManager::ShowLater() {
    ++pendingShows;
    LaterShow later;
    later.held = std::make_shared<LaterShow::Held>();
    later.held->map = this;
    later.held->place = turn;
    later.held->visit = visit;
    return later;
}

void LaterShow::Show(const Action<>& show) const {
    if (!held || !held->IsOnMap() || !held->map->canShowPreBoosterScreen || held->place.empty()) {
        show();
    } else {
        held->map->TakeTurn(held->place, show);
    }
    LetGo();
}

void LaterShow::LetGo() const {
    if (held) held->LetGo();
}

bool WorldMapStateManager::HasLedNowhere(std::string_view place) const {
    return std::ranges::find(ledNowhere, place) != ledNowhere.end() ||
           std::ranges::find(closedAtOnce, place) != closedAtOnce.end();
}

void WorldMapStateManager::HoldFinalAction(Callback<bool()> isBusy) {
    std::erase_if(holds, [](const auto& hold) { return !hold; });
    holds.push_back(std::move(isBusy));
}

bool WorldMapStateManager::IsHeld() const {
    return std::ranges::any_of(holds, [](const auto& isBusy) { return isBusy(); });
}

bool WorldMapStateManager::IsIdle() const {
    return canShowPreBoosterScreen && AutoPopupCheckFinished && finalWait.IsDone() &&
           afterClosing.IsDone();
}

Routine WorldMapStateManager::ExecuteAfterPopUps() {
    co_await NextFrame();
    co_await Until(
        [this] { return canShowPreBoosterScreen && AutoPopupCheckFinished && !IsHeld(); });
    finalWait = {};
    const bool wasUnderWay = std::exchange(isPassUnderWay, true);
    AutoPopupStep::RunPhase("final", *this);
    isPassUnderWay = wasUnderWay;
}

}  // namespace corvane::flow
