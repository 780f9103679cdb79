#include "app/Play.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/host/Window.h"
#include "engine/support/CrashReport.h"
#include "engine/support/Files.h"
#include "engine/support/Json.h"
#include "engine/support/Paths.h"

namespace corvane::app {

namespace {

// Sleeping a little short leaves the exact moment to the display, where it waits for it.
constexpr double kSleepMargin = 0.001;

/// Frames start on a steady beat, so that the rate is the one asked for however long each takes.
void RunFrames(Window& window) {
    double lastFrame = Clock::WallSeconds();
    double nextFrame = lastFrame;
    while (!Frame::IsQuitRequested()) {
        // The last picture is shown on the beat, as the next frame begins: what a thread held up
        // by the system had left of it was finished while the loop slept.
        window.Show();
        const double now = Clock::WallSeconds();
        window.PumpEvents();
        Frame::Step(now - std::exchange(lastFrame, now));
        window.Present();
        const double period = 1.0 / Frame::TargetRate();
        // A frame that ran long moves the beat on rather than being made up for in a rush, and the
        // beat never runs more than a frame ahead, even if a sleep is cut short.
        nextFrame = std::clamp(nextFrame + period, now, now + period);
        const double margin = window.IsAccelerated() ? kSleepMargin : 0;
        const double spare = nextFrame - margin - Clock::WallSeconds();
        if (spare > 0) std::this_thread::sleep_for(std::chrono::duration<double>(spare));
    }
    window.Show();
}

std::string WindowFile() { return Paths::State() + "/window.json"; }

/// The window as the player left it, unless the command line chooses.
WindowOptions RememberedWindow(const LaunchOptions& options, std::optional<bool> isFullscreen) {
    WindowOptions window{"Zivoduv", options.width, options.height, isFullscreen.value_or(false)};
    const Json last = Json::TryParse(ReadFile(WindowFile()).value_or("")).value_or(Json());
    if (!options.isSizeChosen && last["width"].AsInt() > 0 && last["height"].AsInt() > 0) {
        window.width = std::clamp(last["width"].AsInt(), kSmallestWindow, kLargestWindow);
        window.height = std::clamp(last["height"].AsInt(), kSmallestWindow, kLargestWindow);
    }
    if (!isFullscreen && !options.isSizeChosen) window.isFullscreen = last["fullscreen"].AsBool();
    return window;
}

void RememberWindow(const Window& window) {
    const auto [width, height] = window.WindowedSize();
    WriteFile(
        WindowFile(),
        Json::Object({{"width", width}, {"height", height}, {"fullscreen", window.IsFullscreen()}})
            .Dump(2));
}

}  // namespace

int Play(const LaunchOptions& options, std::optional<bool> isFullscreen) {
    try {
        ChooseFolders(options);
        Window window(RememberedWindow(options, isFullscreen));
        OpenFolders(options);
        CrashReport::Arm();
        Audio::Open();
        Launch(options);
        RunFrames(window);
        RememberWindow(window);
        Frame::NotifyQuit();
        Audio::Close();
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "zivoduv: {}\n", error.what());
        return 1;
    }
}

}  // namespace corvane::app
