#pragma once

#include "engine/input/PointerEvents.h"
#include "game/core/Core.h"
#include "game/ui/public/TabSignals.h"

namespace corvane::ui {

/// Reports taps on one of the tablet's tabs, also when it is selected already. The `Tab` that it
/// sits on does the switching.
class CustomToggleTab : public Component, public IPointerClickHandler {
    COMPONENT(CustomToggleTab, Component, type)

    void OnPointerClick(const PointerEvent&) override;

    std::string type;
};

}  // namespace corvane::ui
