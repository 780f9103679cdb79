#pragma once

#include <array>
#include <cstdint>

#include "engine/support/DateTime.h"

namespace corvane::drive {

/// How far a script has come. It lives in memory that outlasts a `restart`.
struct Progress {
    static constexpr double kMillisecondsPerBucket = 0.02;

    void CountFrame(double milliseconds, int drawCalls);
    /// The time that this share of all frames stayed within.
    double FrameMilliseconds(double share) const;

    int line = 0;
    int restarts = 0;
    bool isOnline = true;
    engine::DateTime now;

    int levelsWon = 0;
    int levelsLost = 0;
    int mostDrawCalls = 0;
    std::int64_t frames = 0;
    double wallStart = 0;
    double longestFrame = 0;
    std::array<std::int64_t, 5000> frameTimes{};
};

}  // namespace corvane::drive
