#pragma once

#include "game/core/Core.h"
#include "game/core/signals/BootstrapAnalyticsSignal.h"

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
    using BootstrapAnalyticsSignal = core::BootstrapAnalyticsSignal;

    void OnEnable() override;
    void OnEvent(const BootstrapAnalyticsSignal& event);
    void OnExperiment(const persistence::ExperimentAnalyticsValues& experiment);

    OrderedMap<std::string, std::vector<BootstrapAnalyticsSignal>> dataSavedBeforeAmazonInitialized;
};

}  // namespace corvane::analytics
