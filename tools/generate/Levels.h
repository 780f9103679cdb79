#pragma once

#include "Tables.h"
#include "engine/support/Json.h"

namespace corvane::generate {

/// A restaurant's configuration file: its upgrade tables, story levels and repeating levels.
engine::Json GenerateRestaurant(const RestaurantTable& restaurant, const Pace& pace);

}  // namespace corvane::generate
