#pragma once

#include "engine/ui/Button.h"

namespace corvane::ui {

/// Raises a state event when the button on its object is tapped.
class RaiseOnClick : public engine::Component {
    COMPONENT(RaiseOnClick, Component, button, event)

    void Awake() override;

    engine::Ref<engine::Button> button;
    std::string event;
};

}  // namespace corvane::ui
