#pragma once

// Which booster rescues a lost level, and what goes by that choice.

#include "game/core/Core.h"
#include "game/level/public/BoosterSignals.h"

namespace corvane::level {

/// The post-game booster that the loss of the running level calls for.
BoosterTypes GetRequiredBooster();
/// The twin of a post-game booster that a video pays for.
BoosterTypes AdVariantOf(BoosterTypes type);
/// A post-game booster's name in analytics.
std::string GetConsumingBoosterName(BoosterTypes type);

/// Part of the level's scene: how often this attempt has been lost.
class ReappearanceLimitPerLevelData : public SceneSingleton<ReappearanceLimitPerLevelData> {
    COMPONENT(ReappearanceLimitPerLevelData, SceneSingleton<ReappearanceLimitPerLevelData>)

public:
    int LevelFailCount = 0;
};

}  // namespace corvane::level
