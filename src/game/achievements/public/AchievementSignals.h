#pragma once

namespace corvane::achievements {

/// A claim was paid, or a milestone was reached: badges look again.
struct UpdateAchievementMainMenuCTA {};

/// An achievement was completed as a whole: its last milestone, or an endless one's first time.
struct AchievementCompleteSignal {
    int achievementId = 0;
};

}  // namespace corvane::achievements
