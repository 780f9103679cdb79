/*
 * Decides when a race may start and when its end is due, and turns two countdowns into signals for
 * the icon and the screens. CheckAndStartEvent creates a race if one is due and then starts the
 * countdown to its end; the end screen starts the other, to the next race. Both go through
 * Schedule, which fires a signal on each tick and a last one with the ended flag set. Times are
 * compared with the manager's server time.
 */
#include "game/events/race/RaceSchedule.h"

#include "game/core/network/NetworkUtility.h"
#include "game/core/time/Timer.h"
#include "game/events/race/RaceEventDataManager.h"
#include "game/level/public/FeatureUnlock.h"

namespace corvane::race {

namespace {

engine::DateTime Moment(std::int64_t epochSeconds) {
    return engine::DateTime::FromUnixSeconds(static_cast<double>(epochSeconds));
}

RaceEventDataManager& Manager() { return RaceEventDataManager::Me(); }

/// One object per countdown, fired again on every tick.
template <class Signal>
Signal& Reused() {
    // Each signal type has its own object, so the two countdowns do not mix. Its contents are
    // overwritten by the next tick, so a listener should copy what it wants to keep.
    static Signal signal;
    return signal;
}

template <class Signal>
int Schedule(engine::DateTime end) {
    return core::Timer::Me().Schedule({.endTime = end,
                                       .tickEvent = {[](engine::TimeSpan left, float progress) {
                                           Reused<Signal>().SetData(left, progress, false);
                                           Fire(Reused<Signal>());
                                       }},
                                       .completeEvent = {[] {
                                           // The last signal carries an empty remaining time and
                                           // progress 1; listeners tell the end of the countdown
                                           // by the true flag.
                                           Reused<Signal>().SetData({}, 1, true);
                                           Fire(Reused<Signal>());
                                       }},
                                       .tag = "Race",
                                       .startTime = RaceEventDataManager::GetServerTime()});
}

}  // namespace

void RaceTimer::StartTimer() {
    const DayWiseRaceEventData* race = Manager().GetCurrentEventData();
    if (!race) return;
    const engine::DateTime end = Moment(RaceEventDataManager::Data().eventStartTime)
                                     .AddMinutes(race->eventDurationInMinutes);
    // A race that is already over gets no countdown, so no ended signal follows from here. One
    // begun at 12:00 for 90 minutes is ignored from just after 13:30.
    if (end < RaceEventDataManager::GetServerTime()) return;
    // The icon's refresh leads here again and again. Without removing the old countdown, several
    // would run side by side and each would announce the end. An id of 0 means that none was
    // scheduled.
    if (timerId != 0) core::Timer::Me().Remove(timerId);
    timerId = Schedule<RaceTimerSignal>(end);
}

void RaceTimer::StartNextEventTimer() {
    if (nextEventTimerId != 0) core::Timer::Me().Remove(nextEventTimerId);
    Log::Info("Race", "[RaceTimerTest] Starting next event timer");
    nextEventTimerId = Schedule<RaceNextEventTimerSignal>(Manager().GetNextEventStartDay());
}

bool RaceEventManager::IsDoneForToday() {
    const RaceEventProgressData& data = RaceEventDataManager::Data();
    const engine::DateTime now = RaceEventDataManager::GetServerTime();
    const engine::DateTime start = Moment(data.eventStartTime);
    // Both tests are needed. For a race begun on Monday at 20:00, Tuesday at 10:00 is within 24
    // hours but on another day, and the next Monday is the same weekday but 168 hours later;
    // neither counts as today.
    return data.eventStartTime > 0 && start.DayOfWeek() == now.DayOfWeek() &&
           (now - start).TotalHours() < 24;
}

bool RaceEventManager::CheckAndStartEvent() {
    RaceEventDataManager& manager = Manager();
    if (!manager.IsEventActive()) {
        const RaceEventProgressData& data = RaceEventDataManager::Data();
        // A race that the player saw begin but not end blocks a new one until its end has been
        // shown. One that was never seen is replaced without an end screen.
        if (data.isIntroPopUpShown && !data.isEndPopUpShown) return false;
        // Answers true without a countdown: nothing is active, and no second race is created on
        // the same day.
        if (IsDoneForToday()) return true;
        manager.CreateNewEvent();
    }
    RaceTimer::Me().StartTimer();
    return true;
}

void RaceEventManager::CheckAndHandleResettingData() {
    if (!level::IsConditionMet(RaceEventDataManager::Config().eventUnlockCondition)) {
        Manager().CheckAndResetData();
    }
}

bool RaceEventManager::CanShowRaceEventEndPopUp() {
    RaceEventDataManager& manager = Manager();
    const RaceEventProgressData& data = RaceEventDataManager::Data();
    // The intro flag keeps a race the player never saw from announcing its end. The end itself is
    // due either early, after a won final, or when the race is no longer active.
    return core::NetworkUtility::HasInternetConnectivity() && manager.UnlockComplete() &&
           data.isIntroPopUpShown && !data.isEndPopUpShown &&
           (data.isEventEndedEarly || !manager.IsEventActive());
}

}  // namespace corvane::race
