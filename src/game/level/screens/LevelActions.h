#pragma once

// What several of a level's screens do.

#include "engine/Engine.h"

namespace corvane::analytics {
class FTUEAnalyticsData;
}

namespace corvane::level {

/// Spends a life and starts the current level. With none to spend it opens the lives screen
/// instead, and answers false. `beforeStart` runs only if it does start.
bool StartLevelForALife(const Component& from, const Action<>& beforeStart = {});
/// Ends the running level as given up, as one step: to play it again, or `isLeft` to leave it.
void GiveUpLevel(bool isLeft = false);
/// In the first restaurant, reports the step that belongs to the current level.
void ReportTutorialStep(const analytics::FTUEAnalyticsData& steps);

}  // namespace corvane::level
