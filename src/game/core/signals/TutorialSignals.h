#pragma once

#include "game/core/Core.h"

namespace corvane::core {

ENUM(FTUEEventType, None, DialogueBoxTapped, InteractiveEntityTapped, CustomerOrderPlaced,
     PreparationComplete, Placed, Click, HighlightClicked, Delay, IndecisiveCustomerBehaviour);

/// Something has happened that a tutorial step may be waiting for.
struct FTUEEventSignal {
    FTUEEventType ftueEventType = FTUEEventType::None;
    Ref<GameObject> eventTarget = {};
};

}  // namespace corvane::core
