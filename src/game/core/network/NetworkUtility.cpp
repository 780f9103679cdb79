/*
 * Enabling starts two loops: one sends probes and keeps the latest answer, the other compares the
 * device's flag with its last reading. Each reports a change with its own signal. Popup requests
 * are judged by the stored answer, so they do not wait for a probe.
 */
#include "game/core/network/NetworkUtility.h"

#include "game/core/network/InternetCheckSettings.h"
#include "game/core/signals/PopupSignals.h"
#include "platform/http/Http.h"
#include "platform/http/Network.h"

namespace corvane::core {

REGISTER(NetworkUtility);

bool NetworkUtility::IsInternetConnection() { return platform::Network::IsReachable(); }

bool NetworkUtility::HasInternetConnectivity() {
    return Instance() ? Instance()->hasConnectivity : IsInternetConnection();
}

void NetworkUtility::ForceCheckIfConnectedToInternetAndCallback(Action<bool> callback) const {
    platform::Http::Get(
        platform::Network::kProbePath, requestTimeout,
        [callback](const platform::HttpResponse& response) { callback(response.IsSuccess()); });
}

void NetworkUtility::OnEnable() {
    hasConnectivity = IsInternetConnection();
    Subscribe<CheckAndShowNoInternetPopup>([this](const PopupRequest& request) {
        if (!hasConnectivity) Fire(OpenNoInternetPopup{request});
    });
    StartRoutine(ProbePeriodically());
    StartRoutine(WatchReachability());
}

Routine NetworkUtility::ProbePeriodically() {
    while (true) {
        ForceCheckIfConnectedToInternetAndCallback({this, &NetworkUtility::OnProbed});
        // The wait runs from the sending, not from the answer; an interval of 0 becomes 1, so the
        // loop cannot spin.
        co_await RealSeconds(std::max(CurrentInternetCheckSettings().internetCheckInterval, 1));
    }
}

Routine NetworkUtility::WatchReachability() {
    // Starting from false means that a device online from the outset gets a false-to-true signal
    // after the first wait.
    for (bool wasReachable = false;; wasReachable = IsInternetConnection()) {
        co_await RealSeconds(reachabilityInterval);
        if (wasReachable == IsInternetConnection()) continue;
        Fire(InternetStateChangeSignal{wasReachable, !wasReachable});
    }
}

void NetworkUtility::OnProbed(bool isOnline) {
    // Stored before the signal goes out, so its handlers already read the new answer.
    if (std::exchange(hasConnectivity, isOnline) != isOnline) Fire(NetworkStateChanged{isOnline});
}

}  // namespace corvane::core
