#pragma once

#include <string>
#include <vector>

namespace corvane::worldmap {

/// A level of a restaurant after which a story scene, and perhaps a reward, is due.
struct MilestoneData {
    int level = 0;
    std::string reward_id{};

    bool operator==(const MilestoneData& other) const { return level == other.level; }
};

/// The few milestones around a level, which the strip shows.
struct SurroundingMilestoneDetails {
    std::vector<MilestoneData> Milestones;
    int CurrentLevel = 0;  ///< of the milestone that the player is working towards
    bool isFirst = false;
    bool isLast_4 = false;
    bool isLast_3 = false;
};

}  // namespace corvane::worldmap
