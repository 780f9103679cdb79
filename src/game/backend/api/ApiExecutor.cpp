/*
 * Runs the checks on a call before sending it. A failing check stops the call and is named in the
 * result.
 */
#include "game/backend/api/ApiExecutor.h"

namespace corvane::backend {

REGISTER(ApiExecutor);

Result ApiExecutor::TriggerApiCall(const std::string& apiName, ApiCallback callback,
                                   const Json& payload, const std::string& requestId) {
    Result checked = RunPreChecks(callChecker, Name());
    // On a failed check the callback is dropped, so the caller learns of it only from the returned
    // result.
    if (checked.IsOk()) Send(apiName, std::move(callback), payload, requestId);
    return checked;
}

Result RunPreChecks(const Checkers& checkers, const std::string& owner) {
    const auto failing = FirstFailing(checkers);
    if (!failing) return {};
    Log::Info("Api", Format("Api Call Pre-Check failed at {0} for {1}.", *failing, owner));
    // The failing slot may hold no checker, in which case the name stays empty.
    return {Result::PreRequestFailed, checkers[*failing] ? checkers[*failing]->Name() : ""};
}

}  // namespace corvane::backend
