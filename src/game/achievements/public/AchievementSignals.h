#pragma once

namespace corvane::achievements {

/// A claim was paid, or a milestone was reached: badges look again.
struct UpdateAchievementMainMenuCTA {};

}  // namespace corvane::achievements
