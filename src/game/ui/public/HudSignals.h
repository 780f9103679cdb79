#pragma once

#include <string>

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

}  // namespace corvane::ui
