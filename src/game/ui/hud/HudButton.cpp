/*
 * Turns a tap on a HUD button into signals: an analytics click if it has a record name, and a
 * store opening if its event is the store's.
 */
#include "game/ui/hud/HudButton.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/economy/EconomyEvents.h"
#include "game/core/states/StateEvent.h"

namespace corvane::ui {

REGISTER(HudButton);

void RecordHudTap(const std::string& name) {
    Fire(analytics::ButtonClickValues{{name, kHomeScreenName}, {}});
}

void HudButton::OnClicked() {
    if (!record.empty()) RecordHudTap(record);
    if (event == economy::kOpenStoreEvent) Fire(StoreOpeningSignal{kHomeScreenName, scrollsToAds});
}

}  // namespace corvane::ui
