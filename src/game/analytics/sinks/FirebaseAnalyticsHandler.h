#pragma once

#include "game/analytics/public/UserProperty.h"
#include "game/analytics/sinks/AnalyticsManager.h"

namespace corvane::analytics {

/// The Firebase sink: named parameters, and user properties that are refreshed before each event.
class FirebaseAnalyticsHandler : public AnalyticsHandler {
    COMPONENT(FirebaseAnalyticsHandler, AnalyticsHandler)

public:
    void SendAnalytics(const ProviderAndDetails& event) override;

private:
    void SendUserProperties();

    Json sentProperties;
};

}  // namespace corvane::analytics
