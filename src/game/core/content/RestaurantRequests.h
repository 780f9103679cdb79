#pragma once

// What a won level asks of the content: the restaurants to fetch before the player gets there.

#include "game/core/signals/CachedSignaler.h"

namespace corvane::content {

/// Fetches a restaurant quietly: one that a win has unlocked, or is about to.
struct PreDownloadRestaurantSignal {
    unsigned WorldId = 0;
    unsigned LocalRestaurantId = 0;
    bool IsUnlocked = false;  ///< true is ignored: the map asks for those itself
};

/// A restaurant that a win has just opened, fetched quietly; it is delivered again after the next
/// change of scene, so that a downloader of the scene to come hears of it too.
struct OpenedRestaurant {
    unsigned world = 0;
    unsigned restaurant = 0;
};
CHANNEL_OF_KIND(RestaurantOpenedSignal, RetriggeringBaseSignaler<OpenedRestaurant>);

}  // namespace corvane::content
