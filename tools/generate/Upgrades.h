#pragma once

#include "Tables.h"
#include "engine/support/Json.h"

namespace corvane::generate {

/// How much of its first price an ingredient gains with each upgrade.
constexpr float kPriceGainPerUpgrade = 0.5f;

/// All upgrades of a restaurant together cost `budget` coins.
engine::Json IngredientUpgrades(const RestaurantTable& restaurant, float budget);
engine::Json ApplianceUpgrades(const RestaurantTable& restaurant, float budget);
/// The order in which the shop suggests upgrades: each first step before any second.
engine::Json Recommendations(const RestaurantTable& restaurant);

}  // namespace corvane::generate
