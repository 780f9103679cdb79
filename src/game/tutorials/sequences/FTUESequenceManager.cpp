/*
 * Runs the steps of one sequence: execute the actions, wait for the event, revert, go on.
 * `RunSteps` drives this until a step has to wait, and `OnFTUEEvent` resumes it. Actions can fire
 * events or end the run themselves, so `isBusy` and `isOver` guard against such calls from inside.
 */
#include "game/tutorials/sequences/FTUESequenceManager.h"

#include "engine/support/Boundary.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/kitchen/public/InteractionFilter.h"
#include "game/tutorials/sequences/FTUEEntity.h"

namespace corvane::tutorials {

REGISTER(FTUEAction);
REGISTER(FTUEStepData);
REGISTER(FTUESequenceData);

bool FTUEStepData::IsEndedBy(const FTUEEventSignal& event) const {
    if (event.ftueEventType != ftueEventType) return false;
    // An event without a target counts even if the step names one.
    if (!event.eventTarget) return true;
    const auto entity = event.eventTarget->GetComponent<FTUEEntity>();
    return entity && entity->ID() == eventTargetID;
}

FTUESequenceManager::FTUESequenceManager(const FTUESequenceData& sequence, Action<> onComplete)
    : steps(sequence.Steps()), onComplete(std::move(onComplete)) {}

void FTUESequenceManager::Start() {
    kitchen::InteractionFilter::BlockAllInteraction();
    RunSteps();
}

void FTUESequenceManager::OnFTUEEvent(const FTUEEventSignal& event) {
    if (isOver || !steps[currentStepIndex]->IsEndedBy(event)) return;
    hasEventCome = true;
    // The event came from inside an action. It is only noted, and `RunSteps` ends the step once
    // the remaining actions have run.
    if (isBusy) return;
    EndStep();
    RunSteps();
}

void FTUESequenceManager::RevertFTUESequence() {
    if (!std::exchange(isOver, true)) RevertFTUEStep();
}

void FTUESequenceManager::RunSteps() {
    while (!isOver && currentStepIndex < steps.size()) {
        ExecuteFTUEStep();
        if (isOver || !hasEventCome) return;
        EndStep();
    }
    // Set before the callback, which leads back to `RevertFTUESequence`. After three steps the
    // index is 3, and reverting would read past the end.
    if (!std::exchange(isOver, true)) onComplete();
}

void FTUESequenceManager::ExecuteFTUEStep() {
    const Ref<FTUEStepData> step = steps[currentStepIndex];
    // Must precede the actions, or it would wipe out an event that one of them fires.
    hasEventCome = step->ftueEventType == FTUEEventType::None;
    isBusy = true;
    for (const auto& action : step->Actions()) {
        // One that fails must not leave the player stuck in a blocked kitchen.
        if (!isOver) Guard("Tutorial action", [&] { action->Execute(); });
    }
    isBusy = false;
}

void FTUESequenceManager::RevertFTUEStep() {
    isBusy = true;
    // Reaches all actions of the step, including those that failed or were skipped when the run
    // ended early.
    for (const auto& action : steps[currentStepIndex]->Actions()) action->Revert();
    isBusy = false;
}

void FTUESequenceManager::EndStep() {
    RevertFTUEStep();
    const std::string& marker = steps[currentStepIndex]->analyticsMarker;
    if (!marker.empty()) Fire(analytics::FTUEAnalyticsSignal{marker});
    // Comes after the revert, so that the next step starts from a blocked kitchen whatever this
    // one had opened.
    kitchen::InteractionFilter::BlockAllInteraction();
    ++currentStepIndex;
}

}  // namespace corvane::tutorials
