/*
 * Connects signals to the cloud outlet, so that a feature can report something by firing a signal.
 * SignalAnalytics passes the payload of each signal on under an event name, and
 * ButtonClickAnalyticsBroadcaster is one of its sources: it fires ButtonClickValues when its
 * control is used.
 */
#include "engine/input/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/Core.h"

namespace corvane::analytics {

/// Turns the events that features describe themselves into cloud events.
class SignalAnalytics : public Component {
    COMPONENT(SignalAnalytics, Component)

    void OnEnable() override {
        Subscribe<CustomAWSAnalytics>([](const CustomAWSAnalytics& event) {
            SendCloudEvent(event.analyticsEventType, event.attrib, event.matric);
        });
        Subscribe<ButtonClickValues>([](const ButtonClickValues& click) {
            SendCloudEvent("ui_button_click", click.attrib, click.matric);
        });
        Subscribe<ScreenParameters>([](const ScreenParameters& popup) {
            SendCloudEvent("pop_up", popup.attrib, popup.matric);
        });
        Subscribe<FTUEAnalyticsSignal>(&SendTutorialStep);
        // The first launch doubles as a step of the tutorial, so it goes through the same function
        // as the signalled steps.
        Subscribe<FirstLaunchSignal>([] { SendTutorialStep({"10_first_launch"}); });
    }

    static void SendTutorialStep(const FTUEAnalyticsSignal& step) {
        SendCloudEvent("ftue", {step.CustomAttrib1, step.CustomAttrib2, step.CustomAttrib3});
    }
};
REGISTER(SignalAnalytics);

/// On a control: reports each use of it as "ui_button_click".
class ButtonClickAnalyticsBroadcaster : public Component {
    COMPONENT(ButtonClickAnalyticsBroadcaster, Component, customAttribs)

    void OnEnable() override {
        // Used() is shared by the controls, so the handler has to be taken off again in
        // OnDisable().
        Selectable::Used().Add(this, &ButtonClickAnalyticsBroadcaster::OnUsed);
    }
    void OnDisable() override { Selectable::Used().RemoveAll(this); }
    void OnUsed(Selectable& control) {
        // The event arrives for other controls too; only the one on this component's own object
        // counts.
        if (control.Object() == Object()) Fire(ButtonClickValues{customAttribs});
    }

    Texts customAttribs;
};
REGISTER(ButtonClickAnalyticsBroadcaster);

}  // namespace corvane::analytics
