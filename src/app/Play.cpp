#include "app/Play.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/host/Window.h"

namespace corvane::app {

namespace {

// Sleeping a little short leaves the exact moment to the display, where it waits for it.
constexpr double kSleepMargin = 0.001;

/// Frames start on a steady beat, so that the rate is the one asked for however long each takes.
void RunFrames(Window& window) {
    double lastFrame = Clock::WallSeconds();
    double nextFrame = lastFrame;
    while (!Frame::IsQuitRequested()) {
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
}

}  // namespace

int Play(const LaunchOptions& options, bool isFullscreen) {
    try {
        Window window({"Zivoduv", options.width, options.height, isFullscreen});
        Audio::Open();
        Launch(options);
        RunFrames(window);
        Frame::NotifyQuit();
        Audio::Close();
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "zivoduv: {}\n", error.what());
        return 1;
    }
}

}  // namespace corvane::app
