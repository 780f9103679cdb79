#pragma once

#include "game/backend/periodic/ApiCooldownHandler.h"
#include "game/backend/public/ApiEvent.h"
#include "game/backend/public/AvailabilityChecker.h"
#include "game/core/Core.h"

namespace corvane::backend {

/// One step of the start-up prefetch; lower `order`s go first.
class ApiPrefetchInfo : public Asset {
    ASSET(ApiPrefetchInfo, Asset, order, apiId, apiEvent, retryCount, preCallChecker)

public:
    int order = 0;
    std::string apiId;
    Ref<ApiEvent> apiEvent;
    int retryCount = 0;  ///< after a time-out of the function
    Checkers preCallChecker;
};

/// Calls every `ApiPrefetchInfo`, one at a time, once the game is ready to start; then reports any
/// trophies that the server has not heard of.
class ApiPrefetchManager : public SceneSingleton<ApiPrefetchManager> {
    COMPONENT(ApiPrefetchManager, SceneSingleton<ApiPrefetchManager>, cooldownHandler,
              startCheckers)

public:
    /// Starts over from the first step, whatever `startCheckers` say.
    void ForcePrefetch();

private:
    void OnEnable() override;
    void OnReadyToStartGame();
    void PrefetchCall();
    bool TryCall(const ApiPrefetchInfo& step);
    void ApiResponse(bool status, const ApiAnswer& answer);

    Ref<ApiCooldownHandler> cooldownHandler;
    Checkers startCheckers;
    std::vector<Ref<ApiPrefetchInfo>> stepsLeft;
    int retriesUsed = 0;
    int runCount = 0;
};

}  // namespace corvane::backend
