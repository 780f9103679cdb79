/*
 * Turns a component's enabling, routines and cleanups into calls on the lifecycle, the routine
 * runner and the signal bus. The delayed calls wrap their action in one small coroutine and go
 * through StartRoutine, so its refusal on an inactive object covers them too.
 */
#include "engine/scene/Component.h"

#include "engine/reflect/Serialize.h"
#include "engine/scene/Lifecycle.h"

namespace corvane::engine {

REGISTER(Component);

namespace {

Routine CallAfter(Wait wait, Action<> action) {
    co_await wait;
    action();
}

}  // namespace

void Component::SetEnabled(bool value) {
    // The flag changes before Sync runs, and repeating the current value does nothing.
    if (std::exchange(enabled, value) != value && rawObject) Lifecycle::Sync(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsAlive() || !object->IsActive()) return {};
    hasRoutines = true;
    return RoutineRunner::Start(this, std::move(routine));
}

void Component::StopAllRoutines() {
    if (std::exchange(hasRoutines, false)) RoutineRunner::StopAll(this);
}

RoutineHandle Component::After(float seconds, Action<> action) {
    return StartRoutine(CallAfter(Seconds(seconds), std::move(action)));
}

RoutineHandle Component::AfterRealSeconds(float seconds, Action<> action) {
    return StartRoutine(CallAfter(RealSeconds(seconds), std::move(action)));
}

RoutineHandle Component::AfterUnscaledSeconds(float seconds, Action<> action) {
    return StartRoutine(CallAfter(UnscaledSeconds(seconds), std::move(action)));
}

void Component::UntilDisabled(Action<> cleanUp) { cleanUps.push_back(std::move(cleanUp)); }

void Component::SubscribeUntilDisabled(const std::type_info& signal, const AnyCallback& handler) {
    SignalManager::Add(signal, handler);
    // The type_info can be captured by reference because such objects last until the program ends;
    // the copied handler compares equal to the registered one, even for a lambda.
    UntilDisabled([&signal, handler] { SignalManager::Remove(signal, handler); });
}

void Component::Dismantle() { Lifecycle::Dismantle(*this); }

}  // namespace corvane::engine
