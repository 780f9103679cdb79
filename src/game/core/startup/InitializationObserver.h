#pragma once

#include "game/core/Core.h"
#include "game/core/signals/CommonSignals.h"

namespace corvane::core {

/// The start-up watchdog. Loaders register here and fire `InitializedOnGameStartup` when they are
/// done; it fires `ContinueWithTheGameSignal` once all are, or once none that is left is working.
class InitializationObserver : public SingletonAuto<InitializationObserver> {
    COMPONENT(InitializationObserver, SingletonAuto<InitializationObserver>, waitTimeout)

public:
    /// `isWorking` is asked after each `waitTimeout` of silence; true buys one more.
    void Register(const Tracked* loader, Callback<bool()> isWorking);

    bool IsInitializationComplete() const;

private:
    struct TrackingObject {
        Identity loader;
        Callback<bool()> isWorking;
        bool isComplete = false;
    };

    void OnEnable() override { Subscribe(&InitializationObserver::OnProgressed); }
    void OnProgressed(const InitializedOnGameStartup& signal);
    Routine ProgressTracker();
    TrackingObject* FindTracker(Identity loader);
    bool IsAnyLoaderWorking() const;

    float waitTimeout = 10;  ///< real seconds
    std::vector<TrackingObject> trackingObjects;
    double lastUpdated = 0;
};

}  // namespace corvane::core
