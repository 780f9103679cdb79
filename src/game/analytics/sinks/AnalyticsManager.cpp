/*
 * Takes batches of events from SendAnalyticsSignal and hands them, one at a time, to the handlers
 * whose provider matches.
 */
#include "game/analytics/sinks/AnalyticsManager.h"

#include "engine/support/Boundary.h"
#include "game/analytics/public/ZAVEventsManager.h"

namespace corvane::analytics {

REGISTER(AnalyticsHandler);
REGISTER(AnalyticsManager);

void AnalyticsManager::OnEnable() {
    ZAVEventsManager::Initialize();
    Subscribe(SendAnalyticsSignal::Get(), &AnalyticsManager::SendAnalytics);
}

void AnalyticsManager::SendAnalytics(const AnalyticsSignalDetails& details) {
    for (const ProviderAndDetails& event : details.providerAndDetails) {
        Deliver(event.provider, event);
        // An event addressed to All was already delivered by the line above, and would reach those
        // handlers twice without this check.
        if (event.provider != Provider::All) Deliver(Provider::All, event);
    }
}

void AnalyticsManager::Deliver(Provider provider, const ProviderAndDetails& event) {
    for (const auto& handler : GetComponentsInChildren<AnalyticsHandler>()) {
        if (handler->analyticsProvider != provider) continue;
        // The guard is around each single call, so the remaining handlers still get the event when
        // one throws.
        Guard("Analytics", [&] { handler->SendAnalytics(event); });
    }
}

}  // namespace corvane::analytics
