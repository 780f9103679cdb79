#pragma once

namespace corvane::tutorials {

/// What the rest of the game needs to know of the tutorials.
struct TutorialStatus {
    /// The level being played is a scripted one.
    static inline bool isFTUELevel = false;
    static inline bool IsFTUERunning = false;
};

}  // namespace corvane::tutorials
