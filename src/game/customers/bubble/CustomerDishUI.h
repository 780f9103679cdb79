#pragma once

#include "game/core/customers/CustomerDetails.h"

namespace corvane::engine {
class Sprite;
}

namespace corvane::customers {

/// One dish in a bubble: its picture, or the icon that stands in for it.
class CustomerDishUI : public Component {
    COMPONENT(CustomerDishUI, Component, picture, icon, glow)

public:
    void Draw(const IngredientIds& ingredients, Ref<Sprite> standIn);
    void Reveal() { Show(picture); }
    void Conceal(bool showIcon) { Show(showIcon ? icon : nullptr); }
    void SetGlowing(bool isGlowing) { glow->SetActive(isGlowing); }

    int tickIndex = 0;  ///< the slot that it is in

private:
    void Show(Ref<GameObject> shown);

    Ref<GameObject> picture;
    Ref<GameObject> icon;
    Ref<GameObject> glow;
};

}  // namespace corvane::customers
