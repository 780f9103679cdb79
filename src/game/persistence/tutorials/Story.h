#pragma once

#include <vector>

#include "game/persistence/worldmap/MapProgress.h"
#include "game/persistence/worldmap/MilestoneData.h"

namespace corvane::tutorials {

/// The milestones that a restaurant's story puts on the map; empty for one that has none.
std::vector<worldmap::MilestoneData> StoryMilestones(worldmap::Place restaurant);
/// Every scene of the restaurant's story has been seen.
bool IsStoryFinished(worldmap::Place restaurant);
/// A story scene is due now.
bool IsStoryDue();
/// Opens the narration screen on the due scene.
void TellDueStory();

/// The milestones shown around a level: those about the first one at or above it, or else the last.
worldmap::SurroundingMilestoneDetails SurroundingMilestones(
    int level, const std::vector<worldmap::MilestoneData>& all);

}  // namespace corvane::tutorials
