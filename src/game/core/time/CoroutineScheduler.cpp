#include "game/core/time/CoroutineScheduler.h"

#include "engine/support/Boundary.h"
#include "game/core/Core.h"

namespace corvane::core {

namespace {

Routine RunAfter(Wait wait, Action<> action, bool isLoop) {
    do {
        co_await wait;
        Guard("CoroutineScheduler", [&] { action(); });
    } while (isLoop && action);
}

Routine RunWhen(Callback<bool()> predicate, Action<> action) {
    do {
        co_await NextFrame();
    } while (action && predicate && !predicate());
    if (predicate) action();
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

RoutineHandle CoroutineScheduler::WaitUntil(Action<> action, Callback<bool()> predicate) {
    return Schedule(RunWhen(std::move(predicate), std::move(action)));
}

}  // namespace corvane::core
