#pragma once

#include "Tables.h"
#include "engine/support/Json.h"

namespace corvane::generate {

/// A restaurant's configuration file: its upgrade tables, story levels and repeating levels.
engine::Json GenerateRestaurant(const RestaurantTable& restaurant, const Pace& pace);
/// A restaurant's calendar day: its waves, and what each may offer to upgrade.
engine::Json GenerateCalendarDay(const RestaurantTable& restaurant, const WavePace& pace);

}  // namespace corvane::generate
