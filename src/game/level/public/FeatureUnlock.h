#pragma once

// Questions about how far the player has come.

#include "game/persistence/records/UnlockCondition.h"
#include "game/worldmap/public/FeatureType.h"

namespace corvane::level {

/// Whether the player's furthest level is at or beyond this point.
bool IsConditionMet(const persistence::UnlockCondition& condition);
/// Whether this restaurant lies beyond the furthest one that is open.
bool IsFeatureUnlockedInLaterRestaurant(unsigned world, unsigned restaurantId);
/// Whether the player is in the furthest restaurant, playing a level of the story.
bool IsLatestProgress();

// Whether a feature is open, and the checks that say so, are the map's.
using worldmap::FeatureUnlockCheck;
using worldmap::IsFeatureUnlocked;

}  // namespace corvane::level
