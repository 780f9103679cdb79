#pragma once

#include "game/analytics/AnalyticsSignals.h"
#include "game/core/Core.h"

namespace corvane::persistence {
struct ExperimentAnalyticsValues;
}

namespace corvane::analytics {

/// Sends the events of the start-up, keeping them for as long as there is no cloud sink.
class CacheBootstapAnalytics : public SceneSingleton<CacheBootstapAnalytics> {
    COMPONENT(CacheBootstapAnalytics, SceneSingleton)

public:
    /// Sends what is kept: events of one name together, names in order of first arrival.
    void Replay();

private:
    void OnEnable() override;
    void OnEvent(const BootstrapAnalyticsSignal& event);
    void OnExperiment(const persistence::ExperimentAnalyticsValues& experiment);

    OrderedMap<std::string, std::vector<BootstrapAnalyticsSignal>> dataSavedBeforeAmazonInitialized;
};

}  // namespace corvane::analytics
