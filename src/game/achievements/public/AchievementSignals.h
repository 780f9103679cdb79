#pragma once

namespace corvane::achievements {

/// A claim was paid, or a milestone was reached: badges look again.
struct UpdateAchievementMainMenuCTA {};
/// A milestone of an achievement was reached, for whoever counts them.
struct CompleteAchievementSignal {};

}  // namespace corvane::achievements
