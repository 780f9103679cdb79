/*
 * Runs a countdown as a routine on a scene object created for it, reading the remaining time from
 * the device's clock at each step.
 */
#include "game/core/time/UtcTimerUtility.h"

namespace corvane::core {

REGISTER(UtcTimerUtility);

Ref<UtcTimerUtility> UtcTimerUtility::CreateTimer(DateTime endTime, TimerTickDelegate onTick,
                                                  Action<> onTimerEnd) {
    const auto timer = GameObject::Create("UtcTimerUtility")->AddComponent<UtcTimerUtility>();
    timer->StartRoutine(timer->Run(endTime, std::move(onTick), std::move(onTimerEnd)));
    return timer;
}

void UtcTimerUtility::StopTimer() {
    StopAllRoutines();
    Destroy(Object());
}

Routine UtcTimerUtility::Run(DateTime endTime, TimerTickDelegate onTick, Action<> onTimerEnd) {
    const double totalSeconds = (endTime - Clock::UtcNow()).TotalSeconds();
    for (DateTime now = Clock::UtcNow(); now < endTime; now = Clock::UtcNow()) {
        // With 4 of 10 seconds left this passes 0.6. An end already reached skips the loop, so
        // `onTimerEnd` comes with no tick before it.
        onTick(endTime - now, 1 - (endTime - now).TotalSeconds() / totalSeconds);
        co_await Seconds(1);
    }
    Destroy(Object());
    onTimerEnd();
}

}  // namespace corvane::core
