#pragma once

namespace corvane::level {

/// Counts the attempts at one level of the story: the last that was started.
class LevelAttemptsCounter {
public:
    static void OnLevelStarted();
    /// The number that the next attempt will have, among all or among those made online.
    static unsigned GetLevelAttemptNumber(unsigned world, unsigned restaurant, unsigned level);
    static unsigned GetOnlineLevelAttemptNumber(unsigned world, unsigned restaurant,
                                                unsigned level);
};

/// Counts how often each level of the current restaurant was lost since it was last won.
class QVLevelLoseCountTracker {
public:
    static int GetCountForLevel(unsigned level);
    static void OnLevelLost(unsigned level);
    static void OnLevelWon(unsigned level);
};

}  // namespace corvane::level
