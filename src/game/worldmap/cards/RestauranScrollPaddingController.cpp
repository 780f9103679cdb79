#include "engine/render/Screen.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "game/core/Core.h"

namespace corvane::worldmap {

/// Pads the row of cards so that the first and the last can reach the centre of any screen.
class RestauranScrollPaddingController : public Component {
    COMPONENT(RestauranScrollPaddingController, Component, layoutGroup, widthOfRestaurantPrefab)

    void Update() override {
        layoutGroup->padding.left = layoutGroup->padding.right =
            static_cast<float>(RoundToInt((Screen::ViewSize().x - widthOfRestaurantPrefab) / 2));
    }

    Ref<LayoutGroup> layoutGroup;
    float widthOfRestaurantPrefab = 525;
};

REGISTER(RestauranScrollPaddingController);

}  // namespace corvane::worldmap
