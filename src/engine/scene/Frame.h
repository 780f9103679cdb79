#pragma once

#include "engine/scene/Callback.h"

namespace corvane::engine {

/// Where a system can join the frame. The whole order is: posted calls, Input, start, update,
/// routines, Animation, late update, destruction, Layout, Render, end-of-frame routines, End.
enum class Phase { Input, Animation, Layout, Render, End };

/// The frame loop, and the notices that the host sends into it.
class Frame {
public:
    /// Advances the clock and runs one frame.
    static void Step(double realSeconds);
    /// Calls `action` at the start of the next frame.
    static void Post(Action<> action);

    /// Tell every woken component on an active object, then the matching event.
    static void NotifyPause(bool isPaused);
    static void NotifyFocus(bool hasFocus);
    static void NotifyQuit();
    static Event<bool>& PauseChanged();
    static Event<bool>& FocusChanged();
    static Event<>& Quitting();
    static bool HasFocus();

    static int TargetRate();

    /// Asks the host to end the game after this frame.
    static void RequestQuit();
    static bool IsQuitRequested();
};

/// As a static, runs a function in a phase of every frame; a lower `order` runs first.
struct FrameHook {
    FrameHook(Phase phase, void (*run)(), int order = 0);
};

}  // namespace corvane::engine
