/*
 * Started routines sit in one list, each with a state that says what it waits for, whom it belongs
 * to and which coroutine to resume. `Start` runs a routine up to its first wait; after that
 * `ResumeDue` looks through the list and resumes those whose wait is over. An awaited routine
 * shares its awaiter's state, and hands control and its exception back to it when it ends.
 * Stopping only sets a mark: the coroutine frames are destroyed in the pass at the end of a frame.
 */
#include "engine/routines/Routine.h"

#include <optional>
#include <vector>

#include "engine/reflect/TypeInfo.h"
#include "engine/support/Boundary.h"
#include "engine/support/Clock.h"
#include "engine/support/FrameCosts.h"

namespace corvane::engine {

struct RoutineState {
    std::optional<Routine> routine;
    Routine::Handle outermost;
    // The coroutine that made the latest wait, perhaps several awaits deep. Resuming goes here,
    // while `outermost` tells whether the whole routine is done.
    Routine::Handle innermost;
    Identity owner;
    const std::type_info* ownerType = nullptr;
    Wait wait;
    double deadline = 0;
    std::int64_t waitingSince = 0;
    bool isStopped = false;

    bool IsOver() const { return isStopped || !owner.IsAlive(); }
};

namespace {

// Lets a wait of exactly n frames end on the nth, despite rounding in the summed time.
constexpr double kTolerance = 1e-6;

// Allocated once and never freed, so no coroutine frame is destroyed by static destruction at
// exit.
std::vector<std::shared_ptr<RoutineState>>& Running() {
    static auto& running = *new std::vector<std::shared_ptr<RoutineState>>;
    return running;
}

/// The clock that a timed wait of that kind runs on.
double TimeOf(Wait::Kind kind) {
    if (kind == Wait::Kind::RealSeconds) return Clock::RealTime();
    if (kind == Wait::Kind::UnscaledSeconds) return Clock::UnscaledTime();
    return Clock::Time();
}

bool IsDue(const RoutineState& state, bool atEndOfFrame) {
    if (atEndOfFrame) return state.wait.kind == Wait::Kind::EndOfFrame;
    // A wait begun in this frame never ends in it, so even `Seconds(0)` takes a frame and a
    // routine that waits in a loop runs once a frame.
    if (state.waitingSince == static_cast<std::int64_t>(Clock::FrameCount())) return false;
    switch (state.wait.kind) {
        case Wait::Kind::Frame: return true;
        case Wait::Kind::EndOfFrame: return false;
        case Wait::Kind::Seconds:
        case Wait::Kind::RealSeconds:
        case Wait::Kind::UnscaledSeconds:
            return TimeOf(state.wait.kind) + kTolerance >= state.deadline;
        case Wait::Kind::Condition: return state.wait.isOver(state.wait.condition);
    }
    return false;
}

void Fail(RoutineState& state, std::exception_ptr exception) {
    state.isStopped = true;
    ReportException("a routine of " + ShortTypeName(*state.ownerType), exception);
}

// Returns once the routine waits again or ends. An exception that leaves the outermost coroutine
// is kept in its promise, and is reported from here.
void Resume(RoutineState& state) {
    state.innermost.resume();
    if (!state.outermost.done()) return;
    state.isStopped = true;
    if (const auto exception = state.outermost.promise().exception) Fail(state, exception);
}

}  // namespace

Routine::~Routine() {
    if (handle) handle.destroy();
}

void Routine::Suspend(Handle routine, Wait wait) {
    RoutineState& state = *routine.promise().state;
    state.innermost = routine;
    state.wait = wait;
    state.waitingSince = static_cast<std::int64_t>(Clock::FrameCount());
    // Seconds(0.5) begun at time 2 gives 2.5. For waits without a time the deadline is set too,
    // but `IsDue` doesn't look at it.
    state.deadline = TimeOf(wait.kind) + wait.seconds;
}

// The inner coroutine has not begun yet: returning its handle starts it at once, within the same
// resume.
std::coroutine_handle<> Routine::Nesting::await_suspend(Handle outer) const {
    inner.promise().state = outer.promise().state;
    inner.promise().outer = outer;
    return inner;
}

void Routine::Nesting::await_resume() const {
    if (inner.promise().exception) std::rethrow_exception(inner.promise().exception);
}

// Goes straight on with the awaiting coroutine. If there is none, or the routine was stopped
// meanwhile, control returns to `Resume` instead.
std::coroutine_handle<> Routine::Leaving::await_suspend(Handle routine) const noexcept {
    const promise_type& promise = routine.promise();
    if (promise.outer && !promise.state->IsOver()) return promise.outer;
    return std::noop_coroutine();
}

bool RoutineHandle::IsDone() const { return !state || state->IsOver(); }

void RoutineHandle::Stop() {
    if (state) state->isStopped = true;
}

RoutineHandle RoutineRunner::Start(const Tracked* owner, Routine routine) {
    RoutineHandle handle;
    if (!owner->IsAlive()) return handle;
    const auto state = handle.state = std::make_shared<RoutineState>();
    // The handle is read before the move below, which empties `routine`.
    state->outermost = state->innermost = routine.handle;
    state->outermost.promise().state = state.get();
    state->routine.emplace(std::move(routine));
    state->owner = owner->GetIdentity();
    state->ownerType = &typeid(*owner);
    // Listed before it first runs, so that a `StopAll` made during that run finds it.
    Running().push_back(state);
    Resume(*state);
    return handle;
}

void RoutineRunner::StopAll(const Tracked* owner) {
    for (const auto& state : Running()) {
        if (state->owner == owner->GetIdentity()) state->isStopped = true;
    }
}

std::vector<double> RoutineRunner::PendingSeconds() {
    std::vector<double> pending;
    for (const auto& state : Running()) {
        if (state->IsOver()) continue;
        if (const Wait::Kind kind = state->wait.kind; kind == Wait::Kind::Seconds ||
                                                      kind == Wait::Kind::RealSeconds ||
                                                      kind == Wait::Kind::UnscaledSeconds) {
            pending.push_back(state->deadline - TimeOf(kind));
        }
    }
    return pending;
}

void RoutineRunner::ResumeDue(bool atEndOfFrame) {
    auto& running = Running();
    // A resumed routine may start others, which grows the list: the count taken beforehand leaves
    // those for a later pass, and `state` stays valid as the list holds only pointers.
    for (std::size_t i = 0, count = running.size(); i < count; ++i) {
        RoutineState& state = *running[i];
        try {
            // Testing a condition runs outside code that may stop the routine or end its owner,
            // hence the second look.
            if (!state.IsOver() && IsDue(state, atEndOfFrame) && !state.IsOver()) {
                const CostScope cost(
                    [&] { return "a routine of " + ShortTypeName(*state.ownerType); });
                Resume(state);
            }
        } catch (...) {
            Fail(state, std::current_exception());
        }
    }
    if (!atEndOfFrame) return;
    // Frames are only destroyed here, where no routine can be running.
    for (std::size_t i = 0; i < running.size(); ++i) {
        if (running[i]->IsOver()) running[i]->routine.reset();
    }
    // A `RoutineHandle` still held keeps its state, which goes on counting as done.
    std::erase_if(running, [](const auto& state) { return !state->routine; });
}

}  // namespace corvane::engine
