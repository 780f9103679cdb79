#pragma once

#include "game/level/public/LevelStatus.h"

namespace corvane::level {

/// Fires `UpdateLevelStatusSignal` for the current level and mode.
void ReportLevelStatus(GameLevelStatus status, bool gaveUp = false);

}  // namespace corvane::level
