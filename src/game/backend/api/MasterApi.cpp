/*
 * Takes one call through its gates in order: a configured name, the API's own checkers, then a
 * valid payload. The first gate that fails decides the `Result`, and nothing is sent.
 */
#include "game/backend/api/MasterApi.h"

#include "engine/support/Boundary.h"

namespace corvane::backend {

REGISTER(MasterApi);

Result MasterApi::ExecuteApiCall(ApiExecutor& executor, ApiCallback callback,
                                 const Json& customData, const std::string& requestId) {
    if (apiName.empty()) return {Result::ApiNameNotConfigured};
    if (Result checked = RunPreChecks(callChecker, Name()); !checked.IsOk()) return checked;

    // Without an `ioHandler` there is no payload, so the call is refused just as for invalid data.
    const auto payload = ioHandler ? ioHandler->ValidateAndGetData(customData) : std::nullopt;
    if (!payload) {
        Log::Warning("Api", "Data validation is failed for the Api " + apiName +
                                ". Please check Logs for more information");
        return {Result::InvalidInputData};
    }
    // Name, handler and callback are held by value, so the answer can arrive after this method has
    // returned. The handler sees it before the caller does.
    const auto deliver = [name = apiName, handler = ioHandler, callback](bool status,
                                                                         const ApiAnswer& answer) {
        if (handler) Guard(name, [&] { handler->HandleResponse(name, status, answer); });
        callback(status, answer);
    };
    return executor.TriggerApiCall(apiName, deliver, *payload, requestId);
}

}  // namespace corvane::backend
