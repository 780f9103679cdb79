#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/support/DateTime.h"

namespace corvane::drive {

/// How far a script has come. It lives in memory that outlasts a `restart`.
struct Progress {
    static constexpr double kMillisecondsPerBucket = 0.02;
    /// How many frames took each length of time, in buckets of `kMillisecondsPerBucket`.
    using FrameTimes = std::array<std::int64_t, 5000>;

    /// `isLoading` if a loading screen showed before or after the frame. Draw calls are counted
    /// only if known.
    void CountFrame(double milliseconds, std::optional<int> drawCalls, bool isLoading);
    /// Whether frames count their draw calls now.
    bool CountsDrawCalls() const { return isCountingDrawCalls || drawCallsToReport > 0; }
    /// A tap at this many seconds of game time.
    void CountTap(double seconds);
    /// The time that this share of all frames stayed within.
    double FrameMilliseconds(double share) const;
    /// The same for the frames counted since the times were `before`.
    double FrameMillisecondsSince(const FrameTimes& before, double share) const;

    int line = 0;
    int restarts = 0;
    bool isOnline = true;
    engine::DateTime now;

    int levelsWon = 0;
    int levelsLost = 0;
    /// The wins that a running `campaign` aims at, across the launches it takes.
    int campaignGoal = 0;
    /// The game quit by itself after the last command, and was launched again as a player would:
    /// a `restart` that follows at once launches it no second time.
    bool isRelaunchedAfterQuit = false;
    /// A command that a restart in its midst takes up again on the next launch.
    std::array<char, 32> resume{};
    /// What features count of what the script did there, by name, for `stats`. Plain arrays: the
    /// progress is shared by the launches of a script, and a heap is not.
    struct Tally {
        std::array<char, 32> name{};
        int count = 0;
    };
    /// The tally of this name, made if need be.
    int& Count(std::string_view name);
    /// Every tally so far, in the order they were made.
    std::span<const Tally> Tallies() const;
    /// Where the tallies are kept: a file in memory that the launches share, which grows as names
    /// come. Made before the first launch.
    int tallyFile = -1;
    std::size_t tallyCount = 0;
    int mostDrawCalls = 0;
    /// The same since the last `expect draw calls`.
    int mostDrawCallsSinceCheck = 0;
    /// Frames of more draw calls than this say what they draw; 0 for none.
    int drawCallsToReport = 0;
    /// Every frame makes its draw list, to count its calls. With no window and no count, frames
    /// make none, which nothing would read.
    bool isCountingDrawCalls = false;
    /// Some frame's calls were counted.
    bool wereDrawCallsCounted = false;
    std::int64_t frames = 0;
    double wallStart = 0;
    double longestFrame = 0;
    double longestFrameOutsideLoading = 0;
    double cpuSeconds = 0;  ///< of every launch so far
    bool isInWindow = false;
    /// The most taps in any one second, and the latest ones, newest last.
    int mostTapsInASecond = 0;
    std::array<double, 8> lastTaps{-1e9, -1e9, -1e9, -1e9, -1e9, -1e9, -1e9, -1e9};
    FrameTimes frameTimes{};
    /// Of all levels played, the longest time that 99% of a level's frames stayed within.
    double busiestLevelMilliseconds = 0;
};

}  // namespace corvane::drive
