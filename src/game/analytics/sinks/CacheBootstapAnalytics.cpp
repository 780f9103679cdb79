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
    OnEvent({"exp_register_player", {experiment.expName, experiment.variantName}});
}

void CacheBootstapAnalytics::Replay() {
    const auto kept = std::exchange(dataSavedBeforeAmazonInitialized, {});
    for (const auto& [name, events] : kept) {
        for (const auto& event : events) SendCloudEvent(name, event.attributes);
    }
}

}  // namespace corvane::analytics
