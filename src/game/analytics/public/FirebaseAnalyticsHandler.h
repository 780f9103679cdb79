#pragma once

#include "game/analytics/public/AnalyticsManager.h"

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

/// As a static, gives the value of a user property that belongs to a feature, such as "decor".
struct UserProperty {
    UserProperty(const char* name, std::string (*value)());
};

}  // namespace corvane::analytics
