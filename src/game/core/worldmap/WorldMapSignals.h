#pragma once

#include <optional>

#include "game/core/Core.h"

namespace corvane::worldmap {

struct WorldChangeData {
    unsigned requestedWorldId = 0;
};
/// Asks the map to show another world.
CHANNEL(TryChangeWorldSignal, WorldChangeData);

struct WorldRestaurantChangeData {
    unsigned currentWorldId = 0;
    unsigned currentRestaurantId = 0;  ///< the position in its world
};
/// The map shows another world or restaurant.
CHANNEL(WorldRestaurantSwitchSignal, WorldRestaurantChangeData);

/// A world's restaurants have loaded.
CHANNEL(WorldRestaurantDataLoadedSignal);

/// The player tried to use a restaurant that is not on the device.
CHANNEL(RestaurantNotDownloadedSignal, WorldRestaurantChangeData);

/// What holds the map still, for a tester's log: each part answers while it stands.
struct WorldMapHoldsQuery {
    std::optional<bool> isTrailBlockerOn;      ///< the way to a new milestone is being walked
    std::optional<bool> isRestaurantScrollOn;  ///< the restaurants can be scrolled
};

/// True covers the map with its loading panel, false uncovers it.
CHANNEL(WorldMapLoadingScreenSignal, bool);
struct HideWorldLoadingPanelSignal {
    bool isVisible = false;
};

/// The popup that says a new restaurant must be downloaded has closed.
struct OnCloseDownloadInfoPopup {};

/// Sets off every `SceneChanger`.
CHANNEL(OnWorldDownloadComplete);

}  // namespace corvane::worldmap
