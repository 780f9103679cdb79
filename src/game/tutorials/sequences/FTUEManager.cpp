/*
 * Starts and ends scripted sequences, and forwards tutorial events to the one that is running.
 * Completion and early stop share `StopFTUESequence` for the cleanup; only completion is reported
 * and calls back.
 */
#include "game/tutorials/sequences/FTUEManager.h"

#include "game/analytics/public/ZAVEventsManager.h"
#include "game/core/tutorials/TutorialStatus.h"
#include "game/kitchen/public/InteractionFilter.h"
#include "game/persistence/level/BoosterSignals.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/tutorials/overlay/HighlightInfo.h"
#include "game/tutorials/sequences/FTUESequenceManager.h"

namespace corvane::tutorials {

REGISTER(FTUEManager);

namespace {

void ReportCompletion() {
    using Progress = level::LevelProgressManager;
    // World 1, restaurant 2 and level 5 give "W1R2L5".
    const std::string levelId = Format("W{0}R{1}L{2}", Progress::GetCurrentWorld(),
                                       Progress::GetCurrentRestaurant(), Progress::GetLevel());
    analytics::ZAVEventsManager::TrackEvent(
        "ftue_complete", {{"ftue_skip", false}, {"ftue_step_no", ""}, {"level_id", levelId}});
}

}  // namespace

void FTUEManager::OnEnable() {
    Subscribe(&FTUEManager::OnFTUEEvent);
    // Steps wait for tutorial events only, so a press on a highlight is translated into one.
    Subscribe<HighlightClickedSignal>(
        [] { Fire(FTUEEventSignal{FTUEEventType::HighlightClicked}); });
}

void FTUEManager::ExecuteFTUESequence(const FTUESequenceData& sequence, Action<> onComplete) {
    // Must come first: it clears the running flag and resumes the boosters, which would undo the
    // lines below.
    StopFTUESequence();
    onCompleteFTUE = std::move(onComplete);
    TutorialStatus::IsFTUERunning = true;
    Fire<level::PauseAllBoosterSignal>();
    const auto runner = std::make_shared<FTUESequenceManager>(
        sequence, Action<>(this, &FTUEManager::OnCompleteFTUE));
    // Stored before `Start`, because a sequence whose steps wait for nothing completes inside that
    // call, and the cleanup must find its runner.
    ftueSequenceManager = runner;
    runner->Start();
}

void FTUEManager::StopFTUESequence() {
    // Emptied first, so that a stop called again during the revert finds no runner and returns.
    const auto runner = std::exchange(ftueSequenceManager, nullptr);
    if (!runner) return;
    runner->RevertFTUESequence();
    StopAllRoutines();  // the delayed events of its steps
    TutorialStatus::IsFTUERunning = false;
    kitchen::InteractionFilter::Reset();
    Fire<level::ResumeAllBoosterSignal>();
}

void FTUEManager::OnFTUEEvent(const FTUEEventSignal& event) {
    if (const auto runner = ftueSequenceManager) runner->OnFTUEEvent(event);
}

// The callback comes last, so that it is free to start the next sequence.
void FTUEManager::OnCompleteFTUE() {
    StopFTUESequence();
    ReportCompletion();
    // Takes the callback out before calling it, so that a sequence started from inside can store
    // its own.
    std::exchange(onCompleteFTUE, {})();
}

}  // namespace corvane::tutorials
