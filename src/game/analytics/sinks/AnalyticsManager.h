#pragma once

#include "game/analytics/public/Analytics.h"
#include "game/core/Core.h"

namespace corvane::analytics {

/// One sink of the hub.
class AnalyticsHandler : public Component {
    COMPONENT(AnalyticsHandler, Component, analyticsProvider)

public:
    virtual void SendAnalytics(const ProviderAndDetails& event) = 0;

    Provider analyticsProvider = Provider::All;
};

/// The hub: gives each event to the handlers of its service, then to those of `All`. Its handlers
/// are the ones below it. A handler that throws never reaches the feature that sent the event.
class AnalyticsManager : public Component {
    COMPONENT(AnalyticsManager, Component)

    void OnEnable() override;
    void SendAnalytics(const AnalyticsSignalDetails& details);
    void Deliver(Provider provider, const ProviderAndDetails& event);
};

}  // namespace corvane::analytics
