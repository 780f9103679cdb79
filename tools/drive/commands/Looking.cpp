// The commands that wait for, assert on and report what is on the screen.

#include <fmt/core.h>
#include <sys/resource.h>

#include <utility>

#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/support/Boundary.h"
#include "game/core/drive/Driver.h"

namespace corvane::drive {

namespace {

constexpr double kUntilSeconds = 30;
constexpr double kExpectSeconds = 1;

void AwaitName(Driver& driver, const std::string& name, bool isWanted, double seconds) {
    driver.Require([&] { return Sight::Shows(name) == isWanted; },
                   name + (isWanted ? " is not showing" : " is showing"), seconds);
}

template <bool IsWanted>
void Until(Driver& driver, const Arguments& arguments) {
    AwaitName(driver, arguments.Word(0), IsWanted, arguments.NumberOr(1, kUntilSeconds));
}

template <bool IsWanted>
void Expect(Driver& driver, const Arguments& arguments) {
    AwaitName(driver, arguments.Rest(), IsWanted, kExpectSeconds);
}

template <bool IsWanted>
void ExpectText(Driver& driver, const Arguments& arguments) {
    std::string text = arguments.Rest();
    if (text.size() > 2 && text.starts_with('"') && text.ends_with('"')) {
        text = text.substr(1, text.size() - 2);
    }
    driver.Require([&] { return Sight::ShowsText(text) == IsWanted; },
                   IsWanted ? "no visible text says so" : "a visible text says so");
}

/// "where NAME": prints "NAME X Y", the pixels of the screen where a tap on it lands, once it is at
/// rest, so that what taps the game from outside finds it as the driver does.
void PrintWhere(Driver& driver, const Arguments& arguments) {
    const Vec2 pixels = Screen::ToPixels(driver.PointOf(arguments.Rest()));
    fmt::print("{} {:.0f} {:.0f}\n", arguments.Rest(), pixels.x, pixels.y);
}

/// Nothing is drawn over the object: it is in full sight.
void ExpectInFullSight(Driver&, const Arguments& arguments) {
    const std::string cover = Sight::CoverOf(arguments.Rest());
    if (!cover.empty()) throw Failure(arguments.Rest() + " is covered by " + cover);
}

/// Every frame since the last such line, or since the script began, drew no more calls.
void ExpectDrawCalls(Driver& driver, const Arguments& arguments) {
    if (!driver.progress.isCountingDrawCalls) {
        throw Failure("frames count their draw calls only with --count-draw-calls or in a window");
    }
    const int most = std::exchange(driver.progress.mostDrawCallsSinceCheck, 0);
    if (most > arguments.Number(0)) {
        throw Failure(fmt::format("a frame drew {} calls, more than {}", most, arguments.Rest()));
    }
}

/// From now on, each frame's picture in the window is held against a redraw of that frame.
void WatchWindow(Driver& driver, const Arguments&) {
    if (!driver.window) throw Failure("the window is watched only with --in-window");
    driver.isWatchingWindow = true;
    driver.windowUnlike.clear();
}

/// Every frame since `watch window` showed in the window what a redraw of it shows.
void ExpectWindowAsRedrawn(Driver& driver, const Arguments&) {
    if (!driver.isWatchingWindow) throw Failure("`watch window` comes first");
    driver.isWatchingWindow = false;
    if (!driver.windowUnlike.empty()) throw Failure(std::exchange(driver.windowUnlike, {}));
}

void PrintStats(Driver& driver, const Arguments&) {
    driver.TakeCpuSeconds();
    const Progress& progress = driver.progress;
    const double wall = std::max(1e-9, Clock::WallSeconds() - progress.wallStart);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    Json stats = Json::Object({
        {"frames", progress.frames},
        {"game_seconds", Round(static_cast<double>(progress.frames) * Driver::kFrameSeconds, 2)},
        {"wall_seconds", Round(wall, 2)},
        {"frame_ms_p99", Round(progress.FrameMilliseconds(0.99), 2)},
        {"frame_ms_max", Round(progress.longestFrame, 2)},
        {"frame_ms_max_outside_loading", Round(progress.longestFrameOutsideLoading, 2)},
        {"frame_includes_drawing", progress.isInWindow},
        {"cpu_per_second", Round(progress.cpuSeconds / wall, 2)},
        {"rss_mb", usage.ru_maxrss / 1024},
        {"taps_in_a_second_max", progress.mostTapsInASecond},
        {"levels_won", progress.levelsWon},
        {"levels_lost", progress.levelsLost},
        {"exceptions", CaughtExceptionCount()},
    });
    Json all = stats;
    if (progress.wereDrawCallsCounted) all["draw_calls_max"] = progress.mostDrawCalls;
    // A campaign's levels: the p99 frame of the busiest.
    if (progress.busiestLevelMilliseconds > 0) {
        all["level_frame_ms_p99_max"] = Round(progress.busiestLevelMilliseconds, 2);
    }
    for (const auto& tally : progress.Tallies()) all[tally.name.data()] = tally.count;
    fmt::print("{}\n", all.Dump());
}

const Command commands[] = {
    {"until", Until<true>},
    {"until not", Until<false>},
    {"expect", Expect<true>},
    {"expect not", Expect<false>},
    {"expect text", ExpectText<true>},
    {"expect in full sight", ExpectInFullSight},
    {"expect not text", ExpectText<false>},
    {"expect draw calls", ExpectDrawCalls},
    {"watch window", WatchWindow},
    {"expect window as redrawn", ExpectWindowAsRedrawn},
    {"where", PrintWhere},
    {"tree", [](Driver&, const Arguments&) { fmt::print("{}", Sight::Tree()); }},
    {"shot", [](Driver&, const Arguments& file) { Renderer::SaveScreenshot(file.Rest()); }},
    {"stats", PrintStats},
    // The game's clock, as `--now` takes it: a later run on a copy of the folder goes on from it.
    {"date", [](Driver&, const Arguments&) { fmt::print("{}\n", Clock::UtcNow().ToIso()); }},
};

}  // namespace

}  // namespace corvane::drive
