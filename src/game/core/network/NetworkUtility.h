#pragma once

#include "game/core/Core.h"
#include "game/core/network/NetworkSignals.h"

namespace corvane::core {

/// Tells features whether they are online: by the device's flag, which costs nothing, or by a
/// quick probe that is repeated every so often. Changes of both go out on the bus.
class NetworkUtility : public SceneSingleton<NetworkUtility> {
    COMPONENT(NetworkUtility, SceneSingleton<NetworkUtility>, requestTimeout, reachabilityInterval)

public:
    /// The device's reachability flag.
    static bool IsInternetConnection();
    /// The last probe's answer. Before the first answer, and with no probe at all, the device's
    /// flag: online by default.
    static bool HasInternetConnectivity();
    /// Probes now, without changing the answer above.
    void ForceCheckIfConnectedToInternetAndCallback(Action<bool> callback) const;

private:
    void OnEnable() override;
    Routine ProbePeriodically();
    Routine WatchReachability();
    void OnProbed(bool isOnline);

    float requestTimeout = 3;
    float reachabilityInterval = 2;
    bool hasConnectivity = true;
};

}  // namespace corvane::core
