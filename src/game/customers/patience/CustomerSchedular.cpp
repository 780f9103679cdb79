/*
 * Counts customers' patience down on the level's spawn clock and reports it through callbacks.
 * Update passes the clock to the timers, and a running one turns its end time into a progress, or
 * ends. While a timer is held, its progress is the value that counts, and resuming works out a new
 * end time from it.
 */
#include "game/customers/patience/CustomerSchedular.h"

#include "game/core/level/LevelSignals.h"

namespace corvane::customers {

REGISTER(CustomerSchedular);

void CustomerTimerInfo::CalculateProgress(float now) {
    if (!isRunning) return;
    if (now >= endTime) {
        // Cleared before the callback, so that the timer ends once even if the callback leaves it
        // in the list.
        isRunning = false;
        return DidEnd();
    }
    progress = (endTime - now) / waitTime;
    Progress(progress);
}

void CustomerTimerInfo::Resume(float now) {
    isRunning = true;
    // With a wait of 20 and a progress of 0.4, resuming at 100 ends at 108.
    endTime = progress * waitTime + now;
}

void CustomerTimerInfo::SetProgress(float value, float now) {
    progress = value;
    endTime = waitTime * progress + now;
    Progress(progress);
}

void CustomerTimerInfo::IncreaseEndTime(float share, float now) {
    // Not from the end time, which goes stale while a booster holds the patience.
    SetProgress(std::min(progress + share, 1.f), now);
}

void CustomerSchedular::OnEnable() {
    Subscribe<level::CustomerSpawnTimeStartedSignal>([this] { isTimerActive = true; });
    Subscribe<level::CustomerSpawnTimeStoppedSignal>([this] { isTimerActive = false; });
}

void CustomerSchedular::Update() {
    if (!isTimerActive || timers.empty()) return;
    // A copy: a timer that runs out may end others.
    for (const auto& timer : std::vector(timers)) {
        if (isTimerActive) timer->CalculateProgress(Now());
    }
}

Shared<CustomerTimerInfo> CustomerSchedular::Init(float waitTime, Action<float> progress,
                                                  Action<> didEnd) {
    return timers.emplace_back(
        MakeShared<CustomerTimerInfo>(waitTime, Now() + waitTime, progress, didEnd));
}

void CustomerSchedular::Remove(const Shared<CustomerTimerInfo>& timer) {
    // Update may still hold this timer in its copy of the list, which the erase below does not
    // reach.
    timer->isRunning = false;
    std::erase(timers, timer);
}

}  // namespace corvane::customers
