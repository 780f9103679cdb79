#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"

namespace corvane::engine {

struct RoutineState;

/// What a routine is waiting for; made by the functions below.
struct Wait {
    enum class Kind { Frame, EndOfFrame, Seconds, RealSeconds, UnscaledSeconds, Condition };

    Kind kind = Kind::Frame;
    double seconds = 0;
    bool (*isOver)(void*) = nullptr;
    void* condition = nullptr;
};

inline Wait NextFrame() { return {Wait::Kind::Frame}; }
inline Wait EndOfFrame() { return {Wait::Kind::EndOfFrame}; }
/// Scaled time: stands still while the game is paused. Always at least one frame.
inline Wait Seconds(double seconds) { return {Wait::Kind::Seconds, seconds}; }
inline Wait RealSeconds(double seconds) { return {Wait::Kind::RealSeconds, seconds}; }
/// Time the player sees go by: runs whatever the time scale, but not while the game is suspended.
inline Wait UnscaledSeconds(double seconds) { return {Wait::Kind::UnscaledSeconds, seconds}; }

template <class F>
struct Condition {
    // The compiler destroys a lambda written inside a co_await twice.
    static_assert(std::is_trivially_destructible_v<F>, "Capture by reference: [&] or [this]");

    bool IsDone() { return static_cast<bool>(test()) == wanted; }

    F test;
    bool wanted;
};

/// Tested now and then once a frame.
template <class F>
Condition<F> Until(F test) {
    return {test, true};
}
template <class F>
Condition<F> While(F test) {
    return {test, false};
}

/// A coroutine that runs over several frames. Nothing happens until it is started or awaited.
///
/// It can `co_await` the waits above, another routine, a `RoutineHandle`, and any value or handle
/// with `IsDone()`. Take parameters by value, and write no coroutine as a capturing lambda.
/// Build a struct or lambda that holds strings or callbacks on a line of its own, never inside
/// the `co_await` expression: the compiler would destroy it twice.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    ~Routine();

private:
    friend class RoutineRunner;

    struct Waiting {
        bool await_ready() const { return false; }
        void await_suspend(Handle routine) const { Suspend(routine, wait); }
        void await_resume() const {}
        Wait wait;
    };

    template <class T>
    struct Polling {
        explicit Polling(T operation) : operation(std::move(operation)) {}
        static bool IsOver(void* self) {
            T& operation = static_cast<Polling*>(self)->operation;
            if constexpr (requires { operation.IsDone(); }) {
                return operation.IsDone();
            } else {
                return !operation || operation->IsDone();
            }
        }
        bool await_ready() { return IsOver(this); }
        void await_suspend(Handle routine) {
            Suspend(routine, {Wait::Kind::Condition, 0, &IsOver, this});
        }
        void await_resume() const {}
        T operation;
    };

    struct Nesting {
        bool await_ready() const { return false; }
        std::coroutine_handle<> await_suspend(Handle outer) const;
        void await_resume() const;
        Handle inner;
    };

    struct Leaving {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle routine) const noexcept;
        void await_resume() const noexcept {}
    };

    explicit Routine(Handle handle) : handle(handle) {}
    static void Suspend(Handle routine, Wait wait);

    Handle handle;
};

struct Routine::promise_type {
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    Leaving final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    Waiting await_transform(Wait wait) { return {wait}; }
    Nesting await_transform(Routine&& inner) { return {inner.handle}; }
    template <class T>
    requires(
        requires(T t) { t.IsDone(); } ||
        requires(T t) { t->IsDone(); }) Polling<T> await_transform(const T& operation) {
        return Polling<T>(operation);
    }

    RoutineState* state = nullptr;
    Handle outer;
    std::exception_ptr exception;
};

/// A started routine. An empty handle counts as done.
class RoutineHandle {
public:
    bool IsDone() const;
    bool IsRunning() const { return !IsDone(); }
    /// From inside the routine itself, this takes effect at its next wait.
    void Stop();

private:
    friend class RoutineRunner;

    std::shared_ptr<RoutineState> state;
};

/// Runs routines. Components use their own `StartRoutine`; services that are `Tracked` use this.
class RoutineRunner {
public:
    static RoutineHandle Start(const Tracked* owner, Routine routine);
    static void StopAll(const Tracked* owner);
    /// How many seconds from now each routine that waits for a time has left to wait.
    static std::vector<double> PendingSeconds();

private:
    friend class Frame;

    static void ResumeDue(bool atEndOfFrame);
};

}  // namespace corvane::engine
