/*
 * Looks up restaurant icons by id in one authored list and keeps an image on the current
 * restaurant's icon. The lookups for the current and the last unlocked restaurant just turn a
 * place into its id and share GetRestaurantIcon, so a missing icon ends in a null sprite for them
 * too.
 */
#include "game/worldmap/data/RestaurantIconSelector.h"

#include "engine/ui/Image.h"
#include "game/level/progress/ProgressSignals.h"
#include "game/worldmap/MapProgress.h"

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

/// Makes the image on its object show the current restaurant's icon.
class CurrentRestaurantIcon : public Component {
    COMPONENT(CurrentRestaurantIcon, Component)

    void OnEnable() override {
        Subscribe(level::RestaurantSelectedSignal::Get(), &CurrentRestaurantIcon::Refresh);
        // Refreshes at once as well, since the signal tells of later selections, not of the
        // restaurant selected before this object was enabled.
        Refresh();
    }

    void Refresh() {
        GetComponent<Image>()->SetSprite(RestaurantIconSelector::GetCurrentRestaurantIcon());
    }
};

REGISTER(WorldRestaurantIconSelectorSO);
REGISTER(CurrentRestaurantIcon);

Ref<Sprite> RestaurantIconSelector::GetRestaurantIcon(unsigned restaurantId) {
    const auto& icons = Resources::Only<WorldRestaurantIconSelectorSO>()->iconDetails;
    const auto found = std::ranges::find(icons, restaurantId, &IconDetail::RestaurantId);
    // If an id is listed twice, the first entry wins.
    return found == icons.end() ? nullptr : found->Icon;
}

Ref<Sprite> RestaurantIconSelector::GetCurrentRestaurantIcon() {
    return GetRestaurantIcon(Place::Current().Id());
}

Ref<Sprite> RestaurantIconSelector::GetLastUnlockedRestaurantIcon() {
    return GetRestaurantIcon(Place::LastUnlocked().Id());
}

}  // namespace corvane::worldmap
