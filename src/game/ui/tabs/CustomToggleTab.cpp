/*
 * Reports clicks for two values of `type`; other values do nothing. The subscriber tab also fires
 * a signal.
 */
#include "game/ui/tabs/CustomToggleTab.h"

#include "game/analytics/public/AnalyticsSignals.h"

namespace corvane::ui {

REGISTER(CustomToggleTab);

void CustomToggleTab::OnPointerClick(const PointerEvent&) {
    if (type == "subscriber_sc") {
        Fire(analytics::ButtonClickValues{{"subscriber_sc", "tablet"}, {}});
        Fire<SubscriberTabTappedSignal>();
    } else if (type == "milestones_sc") {
        // Reported under `achievements_sc`, not under the tab's own type.
        Fire(analytics::ButtonClickValues{{"achievements_sc", "tablet"}, {}});
    }
}

}  // namespace corvane::ui
