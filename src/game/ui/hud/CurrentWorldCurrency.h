#pragma once

#include "game/core/Core.h"

namespace corvane::ui {

/// Shows the coin of the world on the map, on the image or sprite of its object.
class CurrentWorldCurrencyIcon : public Component {
    COMPONENT(CurrentWorldCurrencyIcon, Component)

    void OnEnable() override;
    void Show(unsigned worldId);
};

/// Makes the effect on its object throw the current world's coins.
class CurrentWorldCurrencyTrail : public Component {
    COMPONENT(CurrentWorldCurrencyTrail, Component)

    void OnEnable() override;
};

}  // namespace corvane::ui
