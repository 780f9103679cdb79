#pragma once

#include "game/core/Core.h"

namespace corvane::worldmap {

/// Marks an object that the map shows only while the selected restaurant can be played.
class PlayAreaObject : public Component {
    COMPONENT(PlayAreaObject, Component)

public:
    static void SetAllActive(bool isActive);
};

}  // namespace corvane::worldmap
