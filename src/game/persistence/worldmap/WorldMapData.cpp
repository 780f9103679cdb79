/*
 * Resolves the map's display data: localized names with the authored name as fallback, and a
 * restaurant's entry from its global id. Each world names its restaurant asset by path, so that
 * asset is loaded on request.
 */
#include "game/persistence/worldmap/WorldMapData.h"

#include "game/core/localization/Localize.h"
#include "game/persistence/worldmap/MapProgress.h"

namespace corvane::worldmap {

REGISTER(WorldMapRestaurantDataSO);
REGISTER(WorldMapDataSO);

std::string RestaurantDetails::GetLocalizedRestaurantName() const {
    return core::LocalizeOr(LocalizationKey, RestaurantName);
}

std::string WorldMapData::GetLocalizedWorldName() const {
    return core::LocalizeOr(LoclizationKey, WorldName);
}

Ref<WorldMapRestaurantDataSO> WorldMapData::LoadRestaurantDetails() const {
    return Resources::Load<WorldMapRestaurantDataSO>(restaurantDetails);
}

// Goes from id to world, from world to its restaurant asset, and from there to the entry. A miss
// at any of these steps ends in null, so callers must test the result.
const RestaurantDetails* WorldMapDataSO::FindRestaurant(unsigned restaurantId) {
    const unsigned worldId = Table()->GetLocalRestaurantDetails(restaurantId).world;
    const WorldMapData* world = Resources::Only<WorldMapDataSO>()->TryGetValue(worldId);
    const auto restaurants = world ? world->LoadRestaurantDetails() : nullptr;
    return restaurants ? restaurants->TryGetValue(restaurantId) : nullptr;
}

}  // namespace corvane::worldmap
