/*
 * Finds a restaurant's map data in two steps: the mapping table gives the world that an id belongs
 * to, and that world names the asset holding its restaurants.
 */
#include "game/worldmap/data/WorldMapData.h"

#include "game/ui/localization/Localize.h"
#include "game/worldmap/MapProgress.h"

namespace corvane::worldmap {

REGISTER(WorldMapRestaurantDataSO);
REGISTER(WorldMapDataSO);

std::string RestaurantDetails::GetLocalizedRestaurantName() const {
    return ui::LocalizeOr(LocalizationKey, RestaurantName);
}

std::string WorldMapData::GetLocalizedWorldName() const {
    return ui::LocalizeOr(LoclizationKey, WorldName);
}

Ref<WorldMapRestaurantDataSO> WorldMapData::LoadRestaurantDetails() const {
    return Resources::Load<WorldMapRestaurantDataSO>(restaurantDetails);
}

const RestaurantDetails* WorldMapDataSO::FindRestaurant(unsigned restaurantId) {
    const unsigned worldId = Table()->GetLocalRestaurantDetails(restaurantId).world;
    const WorldMapData* world = Resources::Only<WorldMapDataSO>()->TryGetValue(worldId);
    // Null passes through both steps, so an id whose world or details are not on the map yields
    // null, which the content rules report.
    const auto restaurants = world ? world->LoadRestaurantDetails() : nullptr;
    return restaurants ? restaurants->TryGetValue(restaurantId) : nullptr;
}

}  // namespace corvane::worldmap
