#pragma once

#include "game/backend/public/ApiEvent.h"
#include "game/backend/public/AvailabilityChecker.h"

namespace corvane::backend {

/// The transport of one class of API events.
class ApiExecutor : public Asset {
    ASSET(ApiExecutor, Asset, callChecker)

public:
    virtual bool Serves(Ref<ApiEvent> event) const = 0;
    Result TriggerApiCall(const std::string& apiName, ApiCallback callback, const Json& payload,
                          const std::string& requestId = {});

protected:
    /// Under `requestId`, unless it is empty (see `ApiEventInvoker::Invoke`).
    virtual void Send(const std::string& apiName, ApiCallback callback, const Json& payload,
                      const std::string& requestId) = 0;

private:
    Checkers callChecker;
};

/// OK, or else `PreRequestFailed` with the name of the first checker that fails.
Result RunPreChecks(const Checkers& checkers, const std::string& owner);

}  // namespace corvane::backend
