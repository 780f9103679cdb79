/*
 * Turns a plain action into a routine on the scheduler singleton, so its life hangs on that object
 * and not on the caller's.
 */
#include "game/core/time/CoroutineScheduler.h"

#include "engine/support/Boundary.h"
#include "game/core/Core.h"

namespace corvane::core {

namespace {

// The guard contains a throwing action, so a loop reaches its next wait. An action that has become
// empty ends the loop even with `isLoop` set.
Routine RunAfter(Wait wait, Action<> action, bool isLoop) {
    do {
        co_await wait;
        Guard("CoroutineScheduler", [&] { action(); });
    } while (isLoop && action);
}

}  // namespace

RoutineHandle CoroutineScheduler::Schedule(Action<> action, float seconds, bool isRealTime,
                                           bool isLoop) {
    const Wait delay = isRealTime ? RealSeconds(seconds) : Seconds(seconds);
    return Schedule(RunAfter(seconds == 0 ? NextFrame() : delay, std::move(action), isLoop));
}

RoutineHandle CoroutineScheduler::Schedule(Routine routine) {
    return RoutineRunner::Start(&Me(), std::move(routine));
}

RoutineHandle CoroutineScheduler::RunInNextFrame(Action<> action) {
    return Schedule(std::move(action), 0);
}

}  // namespace corvane::core
