/*
 * Answers whether a call may go ahead, by checkers that read the network, the login or the
 * switches of an `ApiManagerKillSwitchInfo` afresh each time they are asked. `FirstFailing` and
 * `IsPreConditionValid` walk a list of them, but treat empty references differently, so one can't
 * simply replace the other.
 */
#include "game/backend/public/AvailabilityChecker.h"

#include <algorithm>

#include "platform/cloud/Cloud.h"
#include "platform/http/Network.h"

namespace corvane::backend {

REGISTER(AvailabilityChecker);
REGISTER(ApiManagerKillSwitchInfo);

/// Is a network reachable?
class ReachabilityChecker : public AvailabilityChecker {
    ASSET(ReachabilityChecker, AvailabilityChecker)

    bool IsValid() const override { return platform::Network::IsReachable(); }
};
REGISTER(ReachabilityChecker);

/// Is the player online and logged in?
class PlayfabChecker : public AvailabilityChecker {
    ASSET(PlayfabChecker, AvailabilityChecker)

    bool IsValid() const override {
        return platform::Network::IsReachable() && platform::Cloud::IsClientLoggedIn();
    }
};
REGISTER(PlayfabChecker);

/// Is the start-up prefetch switched on?
class PrefetchKillSwitchChecker : public AvailabilityChecker {
    ASSET(PrefetchKillSwitchChecker, AvailabilityChecker, liveOps)

    bool IsValid() const override { return liveOps->isPrefetchActive; }

    Ref<ApiManagerKillSwitchInfo> liveOps;
};
REGISTER(PrefetchKillSwitchChecker);

/// Are periodic fetches switched on, and welcome in this scene?
class PeriodicFetchChecker : public AvailabilityChecker {
    ASSET(PeriodicFetchChecker, AvailabilityChecker, liveOps, invalidSceneNames)

    bool IsValid() const override {
        // Scene names are compared exactly, and an empty list rules out no scene.
        return liveOps->isPeriodicFetchActive &&
               std::ranges::count(invalidSceneNames, Scenes::ActiveName()) == 0;
    }

    Ref<ApiManagerKillSwitchInfo> liveOps;
    std::vector<std::string> invalidSceneNames;
};
REGISTER(PeriodicFetchChecker);

// An empty reference counts as a failure here: {passing, null, passing} gives 1. An empty list
// gives no index, which callers read as a pass.
std::optional<std::size_t> FirstFailing(const Checkers& checkers) {
    for (std::size_t i = 0; i < checkers.size(); ++i) {
        if (!checkers[i] || !checkers[i]->IsValid()) return i;
    }
    return std::nullopt;
}

// The list is taken by value because empty references are erased from it before the check. They
// are thus ignored, and the logged index counts only what is left: {null, passing, failing} logs
// 1, not 2.
bool IsPreConditionValid(Checkers checkers) {
    std::erase(checkers, nullptr);
    const auto failing = FirstFailing(checkers);
    if (failing)
        Log::Info("Utility",
                  Format("Checker is failed at index {0} is failed, Execution Aborted.", *failing));
    return !failing;
}

}  // namespace corvane::backend
