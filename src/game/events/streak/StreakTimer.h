#pragma once

#include "game/core/time/TimerView.h"
#include "game/events/streak/SEDataSystem.h"

namespace corvane::streak {

/// Counts down to the end of the streak's window, on the local wall clock that its times keep.
class SETimerView : public core::TimerView {
    COMPONENT(SETimerView, TimerView)

public:
    void OnEnable() override {
        useLocalTime = true;
        ScheduleTimer(SEDataSystem::Data().eventEndTime);
    }
    void SetEndTime(std::int64_t end, Action<> onTimerEnd) {
        useLocalTime = true;
        onTimerEnded = std::move(onTimerEnd);
        ScheduleTimer(end);
    }

    Action<> onTimerEnded;

protected:
    void TimerEnd() override {
        TimerView::TimerEnd();
        if (onTimerEnded) onTimerEnded();
    }
};

}  // namespace corvane::streak
