/*
 * Finds a restaurant's icon by global id in one authored asset, for a given restaurant or for the
 * one the player is in.
 */
#include "game/persistence/worldmap/RestaurantIconSelector.h"

#include "game/persistence/worldmap/MapProgress.h"

namespace corvane::worldmap {

struct IconDetail {
    unsigned RestaurantId = 0;
    Ref<Sprite> Icon;
    FIELDS(RestaurantId, Icon)
};

/// The authored list of icons.
class WorldRestaurantIconSelectorSO : public Asset {
    ASSET(WorldRestaurantIconSelectorSO, Asset, iconDetails)

public:
    std::vector<IconDetail> iconDetails;
};

REGISTER(WorldRestaurantIconSelectorSO);

Ref<Sprite> RestaurantIconSelector::GetRestaurantIcon(unsigned restaurantId) {
    const auto& icons = Resources::Only<WorldRestaurantIconSelectorSO>()->iconDetails;
    // A linear search, so the first entry wins if an id is listed twice; an id that is not listed
    // gives an empty reference.
    const auto found = std::ranges::find(icons, restaurantId, &IconDetail::RestaurantId);
    return found == icons.end() ? nullptr : found->Icon;
}

Ref<Sprite> RestaurantIconSelector::GetCurrentRestaurantIcon() {
    return GetRestaurantIcon(Place::Current().Id());
}

}  // namespace corvane::worldmap
