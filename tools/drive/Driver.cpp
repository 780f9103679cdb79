#include "game/core/drive/Driver.h"

#include <sys/resource.h>
#include <unistd.h>

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/host/Window.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/support/Boundary.h"
#include "engine/support/Files.h"
#include "engine/support/FrameCosts.h"
#include "game/persistence/store/LocalDataStore.h"
#include "platform/http/Http.h"
#include "platform/http/Network.h"

namespace corvane::drive {

namespace {

constexpr double kHalfTap = 0.05;
constexpr double kRestSeconds = 0.1;
constexpr float kRestDistance = 2;
/// A tile that changes is drawn over the pictures it keeps of what stands still in it, laid one
/// over another, and so may round an edge's pixel a level or two otherwise than a redraw does.
constexpr int kMostLevelsFromRedraw = 2;
/// Long enough to sit out a toast that holds the map's taps.
constexpr double kTapPatience = 6;
/// Asking the system for the time spent is a call into it: not every frame.
constexpr std::int64_t kFramesPerCpuLook = 30;

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](timeval time) { return time.tv_sec + time.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void (*busyFrameReport)(Driver&) = nullptr;
std::string (*describeScreens)() = nullptr;

/// Frames outside loading that take longer than this many milliseconds say where the time went,
/// on standard error: `ZIVODUV_HITCH_MS=20`. Off when unset.
double HitchMilliseconds() {
    static const double threshold = [] {
        const char* setting = std::getenv("ZIVODUV_HITCH_MS");
        const double milliseconds = setting ? std::atof(setting) : 0;
        FrameCosts::SwitchOn(milliseconds > 0);
        return milliseconds;
    }();
    return threshold;
}

void ReportHitch(const Progress& progress, double milliseconds) {
    std::string costs;
    for (const FrameCosts::Cost& cost : FrameCosts::Largest(8)) {
        if (cost.ownMilliseconds < 0.3) break;
        costs += fmt::format("\n    {:6.1f} ms  {} ({}x, {:.1f} ms with what it called)",
                             cost.ownMilliseconds, cost.what, cost.times, cost.milliseconds);
    }
    std::fprintf(stderr, "long frame %lld: %.1f ms at line %d, scene %s, screens %s%s\n",
                 static_cast<long long>(progress.frames), milliseconds, progress.line,
                 Scenes::ActiveName().c_str(),
                 describeScreens ? describeScreens().c_str() : "unknown", costs.c_str());
}

}  // namespace

Driver::BusyFrameReport::BusyFrameReport(void (*report)(Driver&)) { busyFrameReport = report; }

Driver::ScreensProbe::ScreensProbe(std::string (*describe)()) { describeScreens = describe; }

Driver::Driver(Progress& progress, std::uint64_t seed)
    : progress(progress), whim(seed), cpuSecondsBefore(progress.cpuSeconds) {}

void Driver::Step() {
    StepOnce();
    while (isBusyElsewhere && isBusyElsewhere()) StepOnce();
}

void Driver::StepOnce() {
    // The disk's thread finishes between frames, as a quick disk would within a frame of game
    // time, so that a script plays the same every time; a frame's time leaves the wait out.
    if (!isFreeRunning) WaitForDisk();
    const double hitch = HitchMilliseconds();
    if (hitch > 0) FrameCosts::Clear();
    const double due = nextBeat;
    if (isFreeRunning) {
        const double spare = due - Clock::WallSeconds();
        if (spare > 0) std::this_thread::sleep_for(std::chrono::duration<double>(spare));
    }
    const double now = Clock::WallSeconds();
    double start = now;
    double seconds = kFrameSeconds;
    if (isFreeRunning) {
        // As the game's loop: a frame that ran long moves the beat on, never more than a frame
        // ahead. What held this frame back past its beat, on a busy machine, is in its time.
        if (lastFrameStart >= 0) {
            seconds = now - lastFrameStart;
            start = std::min(now, std::max(due, lastFrameEnd));
        }
        lastFrameStart = now;
        nextBeat = std::clamp(nextBeat + kFrameSeconds, now, now + kFrameSeconds);
    }
    const bool wasLoading = IsLoading();
    const bool countsDrawCalls = progress.CountsDrawCalls() || window;
    Renderer::SetBuiltEachFrame(countsDrawCalls);
    Frame::Step(seconds);
    if (window) {
        const CostScope cost("present");
        window->Present();
        window->Show();
    }
    if (window && isWatchingWindow && windowUnlike.empty()) HoldWindowToRedraw();
    if (progress.frames % kFramesPerCpuLook == 0) TakeCpuSeconds();
    lastFrameEnd = Clock::WallSeconds();
    const double milliseconds = (lastFrameEnd - start) * 1000;
    // And what the script does between frames (a kill among it) finds the frame written, and
    // the requests it sent answered by the services in this process, ready for the next frame.
    if (!isFreeRunning) {
        WaitForDisk();
        platform::Http::FinishLocalAnswers();
    }
    const bool isLoading = wasLoading || IsLoading();
    progress.CountFrame(milliseconds,
                        countsDrawCalls ? std::optional(Renderer::DrawCalls()) : std::nullopt,
                        isLoading);
    if (hitch > 0 && milliseconds > hitch && !isLoading) ReportHitch(progress, milliseconds);
    if (progress.drawCallsToReport > 0 && Renderer::DrawCalls() > progress.drawCallsToReport &&
        busyFrameReport) {
        busyFrameReport(*this);
    }
    if (CaughtExceptionCount() > 0) throw Failure("exception in " + LastCaughtException());
}

void Driver::HoldWindowToRedraw() {
    const Bitmap shown = window->Picture();
    if (shown.pixels.empty()) {
        windowUnlike = "the window's picture cannot be read back";
        return;
    }
    const Bitmap redrawn = Renderer::Capture();
    if (shown.width != redrawn.width || shown.height != redrawn.height) {
        windowUnlike = fmt::format("the window is {}x{}, a redraw {}x{}", shown.width, shown.height,
                                   redrawn.width, redrawn.height);
        return;
    }
    auto isLike = [](uint32_t one, uint32_t other) {
        for (int shift = 0; shift < 24; shift += 8) {
            const int apart = std::abs(static_cast<int>(one >> shift & 255) -
                                       static_cast<int>(other >> shift & 255));
            if (apart > kMostLevelsFromRedraw) return false;
        }
        return true;
    };
    int count = 0, left = shown.width, top = shown.height, right = -1, bottom = -1;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            if (isLike(shown.Row(y)[x], redrawn.Row(y)[x])) continue;
            ++count;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (count == 0) return;
    windowUnlike = fmt::format(
        "in frame {}, {} pixels of the window are unlike a redraw, from {},{} to {},{} "
        "(window-shown.png, window-redrawn.png)",
        progress.frames, count, left, top, right, bottom);
    WriteFile("window-shown.png", shown.EncodePng());
    WriteFile("window-redrawn.png", redrawn.EncodePng());
}

void Driver::TakeCpuSeconds() { progress.cpuSeconds = cpuSecondsBefore + ProcessCpuSeconds(); }

void Driver::Wait(double seconds) {
    for (int frames = RoundToInt(seconds / kFrameSeconds); frames > 0; --frames) Step();
}

bool Driver::WaitUntil(const std::function<bool()>& condition, double seconds) {
    for (int frames = RoundToInt(seconds / kFrameSeconds); !condition(); --frames) {
        if (frames <= 0) return false;
        Step();
    }
    return true;
}

void Driver::Require(const std::function<bool()>& condition, const std::string& reason,
                     double seconds) {
    if (!WaitUntil(condition, seconds)) throw Failure(reason);
}

void Driver::Suspend(double seconds) {
    Frame::NotifyFocus(false);
    Frame::NotifyPause(true);
    Clock::Skip(seconds);
    Frame::NotifyFocus(true);
    Frame::NotifyPause(false);
    Step();
}

void Driver::Rest(double seconds) {
    // Told on standard output as it begins, with the process that runs the frames and its screens.
    fmt::print("rest {} {}\n", getpid(), describeScreens ? describeScreens() : "unknown");
    std::fflush(stdout);
    const double end = Clock::WallSeconds() + seconds;
    double nextFrame = Clock::WallSeconds();
    while (Clock::WallSeconds() < end) {
        const double now = Clock::WallSeconds();
        Step();
        nextFrame = std::clamp(nextFrame + kFrameSeconds, now, now + kFrameSeconds);
        const double spare = nextFrame - Clock::WallSeconds();
        if (spare > 0) std::this_thread::sleep_for(std::chrono::duration<double>(spare));
    }
}

void Driver::TapAt(Vec2 point) {
    progress.CountTap(static_cast<double>(progress.frames) * kFrameSeconds);
    Input::InjectPointerDown(point);
    Wait(kHalfTap);
    Input::InjectPointerUp(point);
    Wait(kHalfTap);
}

void Driver::TapTwiceAt(Vec2 point) {
    progress.CountTap(static_cast<double>(progress.frames) * kFrameSeconds);
    progress.CountTap(static_cast<double>(progress.frames) * kFrameSeconds);
    for (const int finger : {1, 2}) Input::InjectPointerDown(point, finger);
    Wait(kHalfTap);
    for (const int finger : {1, 2}) Input::InjectPointerUp(point, finger);
    Wait(kHalfTap);
}

std::string Driver::WhyOutOfReach(std::string_view name) {
    for (const auto& object : Sight::Named(name)) {
        if (!Sight::IsVisible(object)) continue;
        const Vec2 center = object->GetTransform()->WorldRect().Center();
        const auto cover = EventSystem::Raycast(EventSystem::ToScreen(center, object));
        if (!EventSystem::IsEnabled()) return "cannot be tapped: input is blocked";
        return cover ? "is covered by " + cover->Path() : "takes no taps";
    }
    return "is not visible";
}

bool Driver::TryTap(std::string_view name) {
    const auto point = Sight::TapPoint(name);
    if (point) TapAt(*point);
    return point.has_value();
}

Vec2 Driver::PointOf(std::string_view name) {
    std::optional<Vec2> point;
    for (double waited = 0; waited < kTapPatience; waited += kRestSeconds) {
        const auto before = std::exchange(point, Sight::TapPoint(name));
        if (before && point && glm::distance(*before, *point) < kRestDistance) return *point;
        Wait(kRestSeconds);
    }
    point = Sight::TapPoint(name);
    if (!point) throw Failure(std::string(name) + " " + WhyOutOfReach(name));
    return *point;
}

void Driver::Drag(Vec2 from, Vec2 to, double seconds) {
    const int frames = std::max(RoundToInt(seconds / kFrameSeconds), 1);
    Input::InjectPointerDown(from);
    for (int frame = 1; frame <= frames; ++frame) {
        Step();
        Input::InjectPointerMove(Lerp(from, to, static_cast<float>(frame) / frames));
    }
    Step();
    Input::InjectPointerUp(to);
    Wait(kHalfTap);
}

void Driver::Back() {
    Input::InjectKey(Key::Back);
    Wait(2 * kHalfTap);
}

void Driver::WaitForDisk() { persistence::LocalDataStore::Main().WaitForDisk(); }

void Driver::Restart() {
    WaitForDisk();
    platform::Http::FinishLocalAnswers();
    ++progress.restarts;
    progress.now = Clock::UtcNow();
    progress.isOnline = platform::Network::IsReachable();
    TakeCpuSeconds();
    std::fflush(nullptr);
    _exit(kRestartCode);
}

}  // namespace corvane::drive
