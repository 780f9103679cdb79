#pragma once

#include "game/core/Core.h"
#include "game/core/ui/UIWidget.h"
#include "game/ui/public/HudSignals.h"

namespace corvane::ui {

/// A button of the map's HUD. It reports the tap, and its `event` opens the screen.
class HudButton : public UIWidget {
    COMPONENT(HudButton, UIWidget, record, scrollsToAds)

    void OnClicked() override;

    std::string record;  ///< its name in analytics, if it has one
    bool scrollsToAds = false;
};

}  // namespace corvane::ui
