#pragma once

#include "game/analytics/sinks/AnalyticsManager.h"

namespace corvane::analytics {

/// The cloud sink. Each of its events carries the same facts about the player, followed by five
/// texts and five numbers that are filled by position.
class AmazoneAnalyticsHandler : public AnalyticsHandler {
    COMPONENT(AmazoneAnalyticsHandler, AnalyticsHandler)

public:
    /// A preference: anything but 1 switches this sink off.
    static constexpr const char* kEnabledKey = "IsAnalyticsEnabled";

    void SendAnalytics(const ProviderAndDetails& event) override;
};

}  // namespace corvane::analytics
