#pragma once

#include "game/core/Core.h"
#include "game/ui/public/UIWidget.h"

namespace corvane::ui {

/// The name of the map in analytics.
inline constexpr char kHomeScreenName[] = "home_screen";

/// Reports a tap on the map's HUD under this name.
void RecordHudTap(const std::string& name);

/// The store is about to be opened from the map's HUD.
struct StoreOpeningSignal {
    std::string screenName;
    bool scrollsToAds = false;
};

/// A button of the map's HUD. It reports the tap, and its `event` opens the screen.
class HudButton : public UIWidget {
    COMPONENT(HudButton, UIWidget, record, scrollsToAds)

    void OnClicked() override;

    std::string record;  ///< its name in analytics, if it has one
    bool scrollsToAds = false;
};

}  // namespace corvane::ui
