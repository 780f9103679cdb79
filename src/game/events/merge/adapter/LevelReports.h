#pragma once

// The reports a merge level sends: its "merge_level" line with the same figures for the events
// service, and the lesson's steps.

#include <string>
#include <vector>

namespace corvane::merge {

/// "merge_level" with the level, its tokens, the energy left and the attempt, then its twin for
/// the events service. `extra` texts follow the status.
void TrackMergeLevel(const std::string& status, int levelNo, long long tokenEarned,
                     const std::vector<std::string>& extra = {});
/// "merge_ftue" with a step of the first levels.
void TrackMergeFtue(const std::string& step);
/// Whether the player is still learning: a lesson runs, or this is the first level of the first
/// event.
bool IsFirstSteps();

}  // namespace corvane::merge
