#pragma once

#include "engine/support/DateTime.h"
#include "engine/ui/Text.h"
#include "game/core/Core.h"

namespace corvane::core {

/// A label that counts down to a time on the game's clock.
class TimerView : public Component {
    COMPONENT(TimerView, Component, Optional(timerText), useLocalTime)

public:
    /// Replaces the countdown that is running. An end in the past calls `TimerEnd` at once.
    void ScheduleTimer(DateTime end);
    void ScheduleTimer(std::int64_t endEpochSeconds);
    void UnsubscribeTicks();
    TimeSpan TimeRemaining() const;

protected:
    virtual void TimerTick(TimeSpan remainTime, float progress);
    virtual void TimerEnd() { UnsubscribeTicks(); }
    void OnDestroy() override { UnsubscribeTicks(); }

    Ref<Text> timerText;
    bool useLocalTime = false;

private:
    int timerId = 0;
    DateTime endTime;
};

}  // namespace corvane::core
