/*
 * Asks the mapping table for the successor of the completed restaurant and puts its building
 * sprite on an image, once, when the object wakes.
 */
#include "engine/ui/Image.h"
#include "game/flow/public/RestaurantUnlockData.h"
#include "game/persistence/worldmap/MapProgress.h"
#include "game/persistence/worldmap/WorldMapData.h"

namespace corvane::worldmap {

/// Shows the restaurant that the one just completed has unlocked.
class UnlockedRestaurantIconUI : public Component {
    COMPONENT(UnlockedRestaurantIconUI, Component, image)

    void Awake() override {
        const auto& completed = flow::RestaurantUnlockData::Me();
        const auto next = Table()->GetNextRestaurant(completed.WorldId, completed.RestaurantId);
        // The last restaurant has no successor; the image then keeps the sprite it already has.
        if (!next.restaurant) return;
        if (const auto* details = WorldMapDataSO::FindRestaurant(next.restaurant->RestaurantId)) {
            image->SetSprite(details->building);
        }
    }

    Ref<Image> image;
};

REGISTER(UnlockedRestaurantIconUI);

}  // namespace corvane::worldmap
