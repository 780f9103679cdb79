#pragma once

// The pictures of the merge event's dishes, the running event's own before the shared ones.

#include "game/events/merge/content/Holders.h"

namespace corvane::merge {

/// The event's own, else the shared one.
const DishSpriteInfo* DishTable();
/// None for a dish or a level that has no picture: above its chain's top.
Ref<Sprite> DishSprite(std::string_view id, int level);

}  // namespace corvane::merge
