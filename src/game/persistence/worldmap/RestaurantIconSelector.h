#pragma once

#include "engine/render/Sprite.h"
#include "game/core/Core.h"

namespace corvane::worldmap {

/// The small icon of each restaurant, by its global id; empty for an unknown one.
class RestaurantIconSelector {
public:
    static Ref<Sprite> GetRestaurantIcon(unsigned restaurantId);
    static Ref<Sprite> GetCurrentRestaurantIcon();
};

}  // namespace corvane::worldmap
