#pragma once

// The guide's step on one of the event's screens: the step whose turn it is, drawn by the
// scene's overlay, and taken away again.

#include <optional>

#include "game/events/merge/adapter/MergeEventAdapter.h"
#include "game/events/merge/adapter/Screens.h"
#include "game/events/merge/board/BoardSignals.h"

namespace corvane::merge {

class ScreenLesson {
public:
    /// Shows this screen's step, if it is its turn, with the hand on the target; whether it did.
    bool Show(EventScreen screen, const Ref<GameObject>& target) {
        const RootFtueStep* found =
            MergeEventAdapter::Me().GetRootFtueStep(static_cast<int>(screen));
        Log::Info(kBoardTag, Format("Checking ftue for screen: {0} - ShowFTUE: {1}",
                                    EnumName(screen), found != nullptr));
        if (!found) return false;
        step = *found;
        handTarget = target;
        FtueSignal signal = FtueLookOf(*step);
        signal.showTapToContinue = step->showTapToContinue;
        signal.handTapObject = handTarget;
        if (handTarget) signal.targets = {handTarget};
        Fire(signal);
        return true;
    }

    void Hide() {
        if (!step) return;
        step.reset();
        HideFtueSignal hide;
        if (handTarget) hide.targets = {handTarget};
        Fire(hide);
    }

    /// The step is done: the count goes up and the next one's turn comes.
    void Complete() {
        Hide();
        MergeEventAdapter::Me().CompleteRootFtueStep();
    }

    bool WaitsForATap() const { return step && step->showTapToContinue; }
    bool PointsAtTarget() const { return step && step->showHand && handTarget; }

private:
    std::optional<RootFtueStep> step;
    Ref<GameObject> handTarget;
};

}  // namespace corvane::merge
