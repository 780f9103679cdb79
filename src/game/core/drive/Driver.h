#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/core/drive/Command.h"
#include "game/core/drive/Progress.h"
#include "game/core/drive/Sight.h"

namespace corvane::engine {
class Window;
}

namespace corvane::drive {

/// A player's hands and patience. Whatever runs frames throws `Failure` as soon as a boundary has
/// caught an exception.
class Driver {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;
    /// How long a command waits for a screen to spring in or out before it fails.
    static constexpr double kPatience = 3;
    /// The exit code by which a process asks to be launched again.
    static constexpr int kRestartCode = 75;

    Driver(Progress& progress, std::uint64_t seed);

    void Step();
    void Wait(double seconds);
    /// False if the condition still does not hold after so many seconds.
    bool WaitUntil(const std::function<bool()>& condition, double seconds = kPatience);
    /// Waits likewise, and fails with this reason.
    void Require(const std::function<bool()>& condition, const std::string& reason,
                 double seconds = kPatience);
    /// Goes to the background, and comes back so many seconds later.
    void Suspend(double seconds);
    /// Lets so many seconds pass on the wall clock too, a frame on each beat of 60 a second as the
    /// game's own loop runs them, so that the screen can be measured from outside as it stands.
    void Rest(double seconds);

    /// Points are in screen space. A tap takes a tenth of a second.
    void TapAt(Vec2 point);
    /// Two fingers on one point, put down in one frame and lifted in one frame: two taps that the
    /// game hears in the same frame.
    void TapTwiceAt(Vec2 point);
    /// Waits until the object can be reached and has come to rest; fails if it cannot be.
    void Tap(std::string_view name) { TapAt(PointOf(name)); }
    /// Taps it only if it can be reached right now.
    bool TryTap(std::string_view name);
    /// Why an object of this name cannot be tapped now, as "is covered by …".
    static std::string WhyOutOfReach(std::string_view name);
    Vec2 PointOf(std::string_view name);
    void Drag(Vec2 from, Vec2 to, double seconds = 0.4);
    void Back();

    /// Ends this process with no farewell; the script goes on in a new one.
    [[noreturn]] void Restart();
    /// Lets the disk's thread write what the frames so far saved, as it would have within a frame
    /// of game time: a launch that ends with no farewell is then killed after its last frame,
    /// never at some point of writing it that differs from run to run.
    static void WaitForDisk();

    /// Whether a loading screen shows, as far as a `LoadingProbe` knows.
    static bool IsLoading();
    /// As a static, says what a frame of more draw calls than `Progress::drawCallsToReport` draws.
    struct BusyFrameReport {
        explicit BusyFrameReport(void (*report)(Driver&));
    };
    /// As a static, tells the driver how to know that a loading screen shows: `stats` leaves such
    /// frames out of its longest frame outside loading.
    struct LoadingProbe {
        explicit LoadingProbe(bool (*isLoading)());
    };
    /// As a static, tells the driver which screens are open, for the report of a long frame.
    struct ScreensProbe {
        explicit ScreensProbe(std::string (*describe)());
    };

    /// Brings the processor time of all launches so far up to date.
    void TakeCpuSeconds();

    Progress& progress;
    RandomStream whim;  ///< the player's own chance, apart from the game's
    /// Where each frame is drawn too, if anywhere.
    engine::Window* window = nullptr;
    /// Whether each frame's picture in the window is held against a redraw of the frame; the first
    /// that differed, if one has.
    bool isWatchingWindow = false;
    std::string windowUnlike;
    /// Frames start on the game's own beat, in real time, as its loop runs them, and the disk's
    /// and the services' threads work beside them, never waited for: a frame's time is then from
    /// its beat (or the last frame's end, if that came later) to its picture, as a player sees it.
    bool isFreeRunning = false;
    /// While this holds, the player is busy with something that the script does not know of (a
    /// screen they opened themselves): each step of the script waits until it no longer holds.
    std::function<bool()> isBusyElsewhere;

private:
    void StepOnce();
    /// Keeps in `windowUnlike` how the window's picture differs from a redraw of this frame.
    void HoldWindowToRedraw();

    double cpuSecondsBefore;  ///< of the launches before this one
    /// Free-running: when the last frame began and ended, and when the next one is due.
    double lastFrameStart = -1;
    double lastFrameEnd = 0;
    double nextBeat = 0;
};

}  // namespace corvane::drive
