#pragma once

#include "game/core/Core.h"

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
