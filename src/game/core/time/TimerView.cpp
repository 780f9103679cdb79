/*
 * Ties a label to one `Timer` item at a time, whose id is zero while none is held. Scheduling
 * drops the old item first, and ending or destroying the view releases the current one.
 */
#include "game/core/time/TimerView.h"

#include "game/core/time/ServerTime.h"
#include "game/core/time/TimeText.h"
#include "game/core/time/Timer.h"

namespace corvane::core {

REGISTER(TimerView);

void TimerView::ScheduleTimer(DateTime end) {
    UnsubscribeTicks();
    endTime = end;
    if (TimeRemaining() <= TimeSpan()) return TimerEnd();
    timerId = Timer::Me().Schedule({.endTime = end,
                                    .tickEvent = {this, &TimerView::TimerTick},
                                    .completeEvent = {this, &TimerView::TimerEnd},
                                    .useLocalTime = useLocalTime});
    // Fills the label now, since the timer's first tick comes in a later pass and old text would
    // show until then.
    TimerTick(TimeRemaining(), 0);
}

void TimerView::ScheduleTimer(std::int64_t endEpochSeconds) {
    ScheduleTimer(DateTime::FromUnixSeconds(endEpochSeconds));
}

void TimerView::UnsubscribeTicks() {
    // Clearing the id as it is handed over makes repeated calls harmless.
    if (timerId != 0) Timer::Me().Remove(std::exchange(timerId, 0));
}

TimeSpan TimerView::TimeRemaining() const {
    return endTime - (useLocalTime ? ServerTime::LocalTime() : ServerTime::OptionBasedTime());
}

void TimerView::TimerTick(TimeSpan remainTime, float) {
    if (timerText) timerText->SetText(GetRemainingTimeIn2digit(remainTime.TotalSeconds()));
}

}  // namespace corvane::core
