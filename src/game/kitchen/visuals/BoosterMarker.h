#pragma once

#include "game/persistence/level/BoosterSignals.h"

namespace corvane::kitchen {

/// Shows a mark on a station while a booster helps it, unless the station is locked.
class BoosterMarker : public Component {
    COMPONENT(BoosterMarker, Component, booster, mark)
    void OnEnable() override;
    void Refresh();

    persistence::BoosterTypes booster = persistence::BoosterTypes::None;
    Ref<GameObject> mark;
};

}  // namespace corvane::kitchen
