#pragma once

#include <cstdint>
#include <string>

#include "app/Launch.h"

namespace corvane::drive {

struct ScriptOptions {
    app::LaunchOptions launch;
    std::string path;  ///< "-" for standard input
    std::string now = "2027-01-04T12:00:00Z";
    std::uint64_t seed = 1;
    /// The device's language, in place of the locale's: "fr".
    std::string language;
    /// Draws every frame in a real window as well, so that frame times include the drawing.
    bool isInWindow = false;
    /// Makes the draw list in every frame, to count its draw calls, as a window does anyway.
    bool isCountingDrawCalls = false;
    /// Writes that do not wait for the disk (they outlive the process, not a power cut): for a
    /// script that asks nothing of the disk and would go faster.
    bool isDiskUnflushed = false;
    /// Frames on the game's own beat in real time, the disk's and the services' threads beside
    /// them as in the game: a script then plays a little otherwise each time, as a player does.
    bool isFreeRunning = false;
};

/// Plays a script, launching the game anew after each `restart`. Returns the exit code.
int RunScript(const ScriptOptions& options);

}  // namespace corvane::drive
