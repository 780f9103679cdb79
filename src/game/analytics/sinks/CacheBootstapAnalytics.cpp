/*
 * Bridges the time before the cloud sink exists. OnEvent() either sends an event or stores it
 * under its name, and the sink calls Replay() when it handles an event, which sends the stored
 * ones.
 */
#include "game/analytics/sinks/CacheBootstapAnalytics.h"

#include "game/analytics/sinks/AmazoneAnalyticsHandler.h"
#include "game/persistence/remote/FirebaseAsset.h"

namespace corvane::analytics {

REGISTER(CacheBootstapAnalytics);

void CacheBootstapAnalytics::OnEnable() {
    Subscribe(&CacheBootstapAnalytics::OnEvent);
    Subscribe(&CacheBootstapAnalytics::OnExperiment);
}

void CacheBootstapAnalytics::OnEvent(const BootstrapAnalyticsSignal& event) {
    if (FindObjectOfType<AmazoneAnalyticsHandler>()) {
        SendCloudEvent(event.eventName, event.attributes);
    } else {
        dataSavedBeforeAmazonInitialized[event.eventName].push_back(event);
    }
}

void CacheBootstapAnalytics::OnExperiment(
    const persistence::ExperimentAnalyticsValues& experiment) {
    // Settings are read while services are still being built, and an event asks those services.
    const BootstrapAnalyticsSignal event{"exp_register_player",
                                         {experiment.expName, experiment.variantName}};
    // The event is captured by value, as it has to outlive this call until the posted work runs.
    Frame::Post({this, [this, event] { OnEvent(event); }});
}

void CacheBootstapAnalytics::Replay() {
    // The store is swapped for an empty one first, so sending can trigger another Replay(), or
    // store new events, without touching the list being walked.
    const auto kept = std::exchange(dataSavedBeforeAmazonInitialized, {});
    for (const auto& [name, events] : kept) {
        for (const auto& event : events) SendCloudEvent(name, event.attributes);
    }
}

}  // namespace corvane::analytics
