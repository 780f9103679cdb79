/*
 * Runs the playing phase of a level. Entering, pausing, resuming and leaving all go through
 * SetPlaying, which switches the HUD, the clock and the kitchen input together. A failed sub-goal,
 * the end of the clock and the last customer's leaving all lead to GameEnd, which raises its event
 * only while `isPlaying` is set. The count of customers gone lives in `levelScoreData`, not in
 * this class.
 */
#include "game/level/states/GameplayStateManager.h"

#include "game/analytics/public/ZAVEventsManager.h"
#include "game/core/customers/CustomerSignals.h"
#include "game/core/kitchen/GameplayInput.h"
#include "game/core/kitchen/GameplaySignals.h"
#include "game/core/kitchen/ServeSignals.h"
#include "game/core/level/LevelMode.h"
#include "game/core/level/LevelSignals.h"
#include "game/level/clock/GameplayTimerManager.h"
#include "game/level/data/LevelDataLoader.h"
#include "game/level/hud/InGameHud.h"
#include "game/level/progress/LevelAttemptsCounter.h"
#include "game/level/public/ISuperfanSystem.h"
#include "game/level/public/LevelEvents.h"
#include "game/level/states/LevelStatusReport.h"
#include "game/persistence/entry/GameEntryPoint.h"
#include "game/persistence/level/BoosterSignals.h"
#include "game/persistence/level/LevelProgressManager.h"

namespace corvane::level {

REGISTER(GameplayStateManager);

void GameplayStateManager::OnEnable() {
    Subscribe<LevelSubGoalFailedSignal>(&GameplayStateManager::GameEnd);
    Subscribe<GameplayTimerEndedSignal>(&GameplayStateManager::GameEnd);
    // Served and failed customers count alike: what matters for the end is that they are gone.
    Subscribe<customers::CustomerFullyServedSignal>(&GameplayStateManager::OnCustomerGone);
    Subscribe<kitchen::CustomerFailedSignal>(&GameplayStateManager::OnCustomerGone);
}

void GameplayStateManager::Enter(const flow::StateEvent& event) {
    StateManager::Enter(event);
    // The HUD has to exist by now. SetPlaying, which also runs on the way out, copes without one.
    FindObjectOfType<InGameHud>()->InitializeHud();
    Fire<ShowInGameHUDSignal>();
    Fire<ActivateAllBoosterSignal>();
    Fire<kitchen::ShowUpradeVFXSignal>();
    Fire<kitchen::PlayGameplayAnimations>();
    SetPlaying(true);
    persistence::GameEntryPoint::prevGameState = persistence::GameState::NormalLevel;
    // Reads the attempt number before LevelAttemptsCounter hears of the start below; swapping the
    // two could change the number reported.
    ReportStart();
    ReportLevelStatus(GameLevelStatus::Started);
    LevelAttemptsCounter::OnLevelStarted();
    Fire<OnGameResumedSignal>();
}

void GameplayStateManager::Pause() {
    StateManager::Pause();
    SetPlaying(false);
    Fire<PauseAllBoosterSignal>();
    Fire<kitchen::PauseGameplayAnimations>();
}

void GameplayStateManager::Resume() {
    StateManager::Resume();
    Fire<ResumeAllBoosterSignal>();
    Fire<ActivateAllBoosterSignal>();
    Fire<kitchen::PlayGameplayAnimations>();
    // Has to come before the check below, because GameEnd does nothing while `isPlaying` is false.
    SetPlaying(true);
    Fire<OnGameResumedSignal>();
    // Played on with nobody left to come, it would never end.
    if (levelScoreData->totalCustomersExited >= levelScoreData->totalCustomers) GameEnd();
}

void GameplayStateManager::Exit() {
    StateManager::Exit();
    SetPlaying(false);
    Fire<HideInGameHUDSignal>();
    // Some modes keep the boosters past the exit; in the others they end with the level.
    if (!LevelModeRules::Current()->keepsBoostersOnExit) Fire<DeactivateAllBoosterSignal>();
}

void GameplayStateManager::SetPlaying(bool value) {
    isPlaying = value;
    if (const auto hud = FindObjectOfType<InGameHud>()) {
        hud->SetState(isPlaying ? ui::WidgetState::INTERACTIVE : ui::WidgetState::NOT_INTERACTIVE);
    }
    // The HUD and the clock are each optional here, but the kitchen input is switched in any case.
    if (const auto clock = GameplayTimerManager::Instance()) {
        isPlaying ? clock->StartTimer(true) : clock->StopTimer();
    }
    kitchen::SetGameplayInput(isPlaying);
}

void GameplayStateManager::OnCustomerGone() {
    // Customers who go while the level is paused or already left are not counted.
    if (!isPlaying) return;
    // Counts first, then compares: with 10 customers, the tenth raises the count from 9 to 10 and
    // ends the level.
    if (++levelScoreData->totalCustomersExited >= levelScoreData->totalCustomers) GameEnd();
}

void GameplayStateManager::GameEnd() {
    if (isPlaying) Raise(kGameEndEvent);
}

void GameplayStateManager::WinLevel() {
    // value() throws if no main goal result is set, so this needs a level that has one.
    auto& goal = levelScoreData->levelMainGoalResultData.value();
    // Meeting the target is all that sets this apart from LoseLevel, which then ends the level for
    // both.
    goal.score = goal.target;
    LoseLevel();
}

void GameplayStateManager::LoseLevel() {
    // Set before the end is raised, so that whatever handles the event finds it already marked.
    usingDebugButton = true;
    GameEnd();
}

void GameplayStateManager::ReportStart() {
    using Progress = LevelProgressManager;
    const unsigned restaurant = Progress::GetCurrentRestaurant();
    const unsigned attempt = LevelAttemptsCounter::GetLevelAttemptNumber(
        Progress::GetCurrentWorld(), restaurant, Progress::GetLevel());
    analytics::EventProperties properties{{"level_id", LevelDataLoader::Me().GetLevelId()},
                                          {"restaurant_id", restaurant},
                                          {"attempt_no", attempt}};
    int slot = 0;
    for (const auto type :
         {BoosterTypes::BurnProof, BoosterTypes::InstantCook, BoosterTypes::PriceDoubler}) {
        // The slot advances for disabled boosters too, so each type keeps its own number: with
        // only PriceDoubler enabled, the one key sent is Pre_level_booster3.
        const std::string key = Format("Pre_level_booster{0}", ++slot);
        if (IsBoosterEnabled(type)) properties.emplace_back(key, EnumName(type));
    }
    const auto* superfans = DependencyResolver::Resolve<ISuperfanSystem>();
    // The system may be absent, and with no superfan activated the property is left out rather
    // than sent empty.
    if (superfans && superfans->activatedSuperfanId != SuperfanType::None) {
        properties.emplace_back("superfan",
                                ToString(static_cast<int>(superfans->activatedSuperfanId)));
    }
    analytics::ZAVEventsManager::TrackEvent("level_start", properties);
}

}  // namespace corvane::level
