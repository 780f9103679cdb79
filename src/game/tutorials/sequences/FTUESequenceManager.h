#pragma once

#include "game/tutorials/sequences/FTUESequenceData.h"

namespace corvane::tutorials {

/// One run of a sequence. Between two steps nothing in the kitchen can be used.
class FTUESequenceManager {
public:
    FTUESequenceManager(const FTUESequenceData& sequence, Action<> onComplete);

    void Start();
    void OnFTUEEvent(const FTUEEventSignal& event);
    /// Undoes the current step, and ends the run without completing it.
    void RevertFTUESequence();

private:
    void RunSteps();
    void ExecuteFTUEStep();
    void RevertFTUEStep();
    void EndStep();

    std::vector<Ref<FTUEStepData>> steps;
    Action<> onComplete;
    std::size_t currentStepIndex = 0;
    /// An event that comes from the step's own actions is kept until all of them have run.
    bool isBusy = false;
    bool hasEventCome = false;
    bool isOver = false;
};

}  // namespace corvane::tutorials
