#pragma once

#include "game/level/public/LevelWaitTimeResolver.h"

namespace corvane::level {

/// Gives customers more or less patience, by the last decision. That is stored; the percentages
/// applied are always the current settings'.
class DDAWaitTimeResolver : public ILevelWaitTimeResolver {
public:
    static void IncreaseWaitTimeForNextLevelBy(float percent);
    static void DecreaseWaitTimeForNextLevelBy(float percent);
    static void ResetWaitTimeDDA();

    static bool IsItPinchLevel(const LevelData& level) { return level.levelDifficulty == "Hard"; }
    /// What a good win takes off this level's patience.
    static float DecreasePercentFor(const LevelData& level);

    float GetWaitTimeForLevel(const LevelData& level) override;
};

}  // namespace corvane::level
