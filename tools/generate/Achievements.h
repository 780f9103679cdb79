#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/reflect/Fields.h"
#include "engine/support/Json.h"

namespace corvane::generate {

/// One achievement that every restaurant has. Its texts are "Ach" + name, and "Ach" + name +
/// "Desc" for the description of its first milestone.
struct AchievementRow {
    std::string name;
    std::string action;       ///< what the trackers count, as the definitions spell it
    std::string performedOn;  ///< of what; empty for anything
    std::string type;         ///< "OneTime", "Starred" or "Infinite"
    std::vector<int> targets;
    std::vector<std::string> rewards;  ///< one per target
    FIELDS(name, action, performedOn, type, targets, rewards)
};

/// The achievements of each restaurant and the segment that gathers them, with the reward for
/// finishing a restaurant's segment.
struct AchievementTable {
    std::vector<AchievementRow> achievements;
    std::string segmentTitle;
    std::string segmentDescription;
    std::string segmentIcon;
    std::string segmentRewardIcon;
    std::map<std::string, std::string> segmentRewards;  ///< by restaurant, "W1R1"
    FIELDS(achievements, segmentTitle, segmentDescription, segmentIcon, segmentRewardIcon,
           segmentRewards)
};

/// The definitions of every restaurant's achievements, in the order of `restaurants`. The n-th
/// restaurant's achievements have the ids n * 100 + 1 onwards, in the table's order.
engine::Json GenerateAchievements(const AchievementTable& table,
                                  const std::vector<std::string>& restaurants);
/// The segments: one per restaurant, of its achievements.
engine::Json GenerateAchievementSegments(const AchievementTable& table,
                                         const std::vector<std::string>& restaurants);

}  // namespace corvane::generate
