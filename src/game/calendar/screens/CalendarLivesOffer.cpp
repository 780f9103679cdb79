#include "game/analytics/public/ZAVEventsManager.h"
#include "game/calendar/screens/CalendarScreens.h"
#include "game/core/calendar/CalendarSignals.h"
#include "game/core/states/StateEvent.h"
#include "game/core/ui/UI.h"

namespace corvane::calendar {
namespace {

/// The lives popup's other way to play while the calendar is open: its days cost no life.
/// It is the button itself, and shows only while the calendar is open.
class CalendarLivesOffer : public Component {
    COMPONENT(CalendarLivesOffer, Component)

    void Awake() override { Object()->SetActive(IsCalendarOpen()); }
    void OnEnable() override { ui::HearTaps(*this, {this, &CalendarLivesOffer::OnTap}); }

    void OnTap(Ref<ui::UIWidget> widget) {
        if (!widget->Is(this)) return;
        analytics::ZAVEventsManager::TrackEvent("lives_optionSelect",
                                                {{"selection_id", "PlayKVR"}});
        flow::Raise(*this, kOpenCalendarEvent);
    }
};
REGISTER(CalendarLivesOffer);

}  // namespace
}  // namespace corvane::calendar
