/*
 * Forwards each `ApiAnalyticsSignal`, which `IOHandler::HandleResponse` fires, to analytics
 * unchanged. The switch is read when a signal arrives, so a change to it applies from the next
 * signal on.
 */
#include "game/analytics/public/Analytics.h"
#include "game/backend/api/IOHandler.h"
#include "game/core/Core.h"

namespace corvane::backend {

/// Passes the outcome of API calls on to analytics.
class BackenApiCalAnalytaics : public Component {
    COMPONENT(BackenApiCalAnalytaics, Component, sendAnalyticsEvent)

    void OnEnable() override { Subscribe(&BackenApiCalAnalytaics::OnCallAnswered); }

    void OnCallAnswered(const ApiAnalyticsSignal& signal) {
        if (sendAnalyticsEvent)
            analytics::SendCloudEvent(signal.eventName, signal.attrib, signal.matric);
    }

    bool sendAnalyticsEvent = true;
};
REGISTER(BackenApiCalAnalytaics);

}  // namespace corvane::backend
