#pragma once

namespace corvane::drive {

class Driver;

/// As a static, lets a feature play its own kind of level when `autoplay` finds it showing.
/// `play` plays it to its result, or for so many seconds, and says whether it came to one.
struct LevelAutoplayer {
    LevelAutoplayer(bool (*isShowing)(), bool (*play)(Driver&, double seconds));

    /// Whether one of them found its level and played it; `isOver` says if it ended.
    static bool PlayShowing(Driver& driver, double seconds, bool& isOver);
};

}  // namespace corvane::drive
