/*
 * Runs a frame as a fixed sequence: clock, posted actions, then the hooks of each phase with the
 * lifecycle and routine passes between them. Hooks, posted actions, events and flags live in one
 * shared loop object. Notices from the host arrive outside that sequence and reach the components
 * before the event's handlers.
 */
#include "engine/scene/Frame.h"

#include <algorithm>

#include "engine/scene/Lifecycle.h"
#include "engine/support/Boundary.h"
#include "engine/support/Clock.h"
#include "engine/support/FrameCosts.h"

namespace corvane::engine {

namespace {

struct Hook {
    Phase phase;
    void (*run)();
    int order;
};

struct Loop {
    std::vector<Hook> hooks;
    std::vector<Action<>> posted;
    std::vector<Action<>> due;
    Event<bool> pauseChanged;
    Event<bool> focusChanged;
    Event<> quitting;
    int targetRate = 60;
    bool hasFocus = true;
    bool isQuitRequested = false;
};

// Created on first use, so a static FrameHook can register whatever the order of static
// initialisation, and never deleted, so it outlasts the other statics at exit.
Loop& TheLoop() {
    static Loop& loop = *new Loop;
    return loop;
}

void Run(Phase phase) {
    // Indexed by the value of Phase, so the names must keep the order of that enum.
    static constexpr const char* kNames[] = {"input", "animation", "layout", "render", "end"};
    const CostScope cost(kNames[static_cast<int>(phase)]);
    for (const Hook& hook : TheLoop().hooks) {
        if (hook.phase == phase) Guard("Frame", hook.run);
    }
}

void RunPosted() {
    Loop& loop = TheLoop();
    const CostScope cost("posted actions");
    // After the swap, an action that posts another one fills the other list: the new action waits
    // for the next frame and cannot invalidate this loop.
    std::swap(loop.posted, loop.due);
    for (const Action<>& action : loop.due) Guard("Frame::Post", [&] { action(); });
    loop.due.clear();
}

}  // namespace

FrameHook::FrameHook(Phase phase, void (*run)(), int order) {
    auto& hooks = TheLoop().hooks;
    // A hook goes behind those of equal order, so ties run as registered: with orders 0, 0, 5 a
    // new 0 lands at index 2.
    hooks.insert(std::ranges::upper_bound(hooks, order, {}, &Hook::order), {phase, run, order});
}

void Frame::Step(double realSeconds) {
    Clock::Advance(realSeconds);
    RunPosted();
    Run(Phase::Input);
    Lifecycle::RunUpdates();
    {
        const CostScope cost("routines");
        RoutineRunner::ResumeDue(false);
    }
    Run(Phase::Animation);
    Lifecycle::RunLateUpdates();
    Lifecycle::RunDestructions();
    Lifecycle::RunStarts();
    Run(Phase::Layout);
    Run(Phase::Render);
    {
        const CostScope cost("routines at the end");
        RoutineRunner::ResumeDue(true);
    }
    Run(Phase::End);
    Lifecycle::RunDestructions();
    // Comes last because memory of destroyed objects must stay valid until the frame is over.
    Lifecycle::FreeBuried();
}

void Frame::Post(Action<> action) { TheLoop().posted.push_back(std::move(action)); }

void Frame::NotifyPause(bool isPaused) {
    Lifecycle::TellPause(isPaused);
    Guard("Frame::PauseChanged", [=] { PauseChanged().Invoke(isPaused); });
}

void Frame::NotifyFocus(bool hasFocus) {
    // Stored first, so that a hook or handler asking HasFocus gets the new answer.
    TheLoop().hasFocus = hasFocus;
    Lifecycle::TellFocus(hasFocus);
    Guard("Frame::FocusChanged", [=] { FocusChanged().Invoke(hasFocus); });
}

void Frame::NotifyQuit() {
    Lifecycle::TellQuit();
    Guard("Frame::Quitting", [] { Quitting().Invoke(); });
}

Event<bool>& Frame::PauseChanged() { return TheLoop().pauseChanged; }
Event<bool>& Frame::FocusChanged() { return TheLoop().focusChanged; }
Event<>& Frame::Quitting() { return TheLoop().quitting; }
bool Frame::HasFocus() { return TheLoop().hasFocus; }
int Frame::TargetRate() { return TheLoop().targetRate; }
void Frame::RequestQuit() { TheLoop().isQuitRequested = true; }
bool Frame::IsQuitRequested() { return TheLoop().isQuitRequested; }

}  // namespace corvane::engine
