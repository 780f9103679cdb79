/*
 * Loads a restaurant's config by its world and place and returns the first street in it, or
 * nothing if the config is missing or lists no streets.
 */
#include "game/persistence/level/ServedStreets.h"

#include "game/persistence/configdownloads/ConfigDataAsset.h"

namespace corvane::persistence {

std::optional<level::StreetData> ServedStreet(unsigned world, unsigned restaurant) {
    const auto config = Resources::Load<ConfigDataAsset>(
        "ConfigSOs/WorldData/" +
        level::RestaurantKey(static_cast<int>(world), static_cast<int>(restaurant)));
    if (!config) return std::nullopt;
    auto streets = config->GetObject<level::GameplayData>().streetsData;
    // Must precede `front()`, which is undefined on an empty vector.
    if (streets.empty()) return std::nullopt;
    return std::move(streets.front());
}

}  // namespace corvane::persistence
