#include "game/ui/hud/HudButton.h"

#include "engine/ui/Button.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/economy/public/EconomyEvents.h"
#include "game/flow/public/StateEvent.h"

namespace corvane::ui {

REGISTER(HudButton);

void RecordHudTap(const std::string& name) {
    Fire(analytics::ButtonClickValues{{name, kHomeScreenName}, {}});
}

void HudButton::Awake() {
    GetComponent<Button>()->onClick.Add(this, &HudButton::OnClick);
    if (!event.empty() && !flow::IsKnownEvent(event)) SetActive(false);
}

void HudButton::OnClick() {
    if (!record.empty()) RecordHudTap(record);
    if (event == economy::kOpenStoreEvent) Fire(StoreOpeningSignal{kHomeScreenName, scrollsToAds});
    flow::Raise(event);
}

}  // namespace corvane::ui
