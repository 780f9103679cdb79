#pragma once

#include "game/core/Core.h"
#include "game/ui/public/HudSignals.h"

namespace corvane::ui {

/// A button of the map's HUD that raises a state event. It hides while the event leads nowhere.
class HudButton : public Component {
    COMPONENT(HudButton, Component, event, record, scrollsToAds)

    void Awake() override;
    void OnClick();

    std::string event;   ///< left out, it only reports the tap
    std::string record;  ///< its name in analytics, if it has one
    bool scrollsToAds = false;
};

}  // namespace corvane::ui
