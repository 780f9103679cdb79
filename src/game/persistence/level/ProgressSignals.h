#pragma once

#include "game/core/Core.h"
#include "game/core/signals/CachedSignaler.h"
#include "game/persistence/records/Progress.h"

namespace corvane::level {

/// A restaurant, by its world and its place there.
struct WorldRestaurant {
    unsigned world = 0;
    unsigned restaurant = 0;
};

/// A restaurant's progress has changed, and is saved.
CHANNEL(LevelUpdatedSignal, persistence::LevelProgressDetails);
CHANNEL(RestaurantSelectedSignal);
/// The restaurant that was just unlocked; it is delivered again after the next change of scene.
CHANNEL_OF_KIND(WorldRestaurantUpdateSignal, RetriggeringBaseSignaler<WorldRestaurant>);

}  // namespace corvane::level
