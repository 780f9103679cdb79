/*
 * Sends an API as the cloud call `ExecuteFunction` and sorts what comes back into an `ApiAnswer`.
 * `Interpret` tells apart a failed execution, a result that is no object, an error reported inside
 * the result, and plain data. Late answers go through the same sorting in `LateAnswerOf`, so both
 * routes yield the same kinds of answer.
 */
#include "game/backend/api/ApiExecutor.h"

namespace corvane::backend {
namespace {

using platform::Cloud;

ApiAnswer Interpret(const Json& execution) {
    if (const Json& error = execution["Error"]; !error.IsNull()) {
        return FunctionExecutionError{error["Error"].AsString(), error["Message"].AsString()};
    }
    // A copy, because the `error` member is removed from it below.
    Json members = execution["FunctionResult"];
    if (!members.IsObject()) return FunctionExecutionError::NullResponse();
    if (const Json error = members["error"]; !error.IsNull()) {
        Log::Warning("Api", "Api Execution done with Backend Server error: " + error.Dump());
        // An error that can't be read as a contract still becomes a default `ErrorContract`, so it
        // is not taken for a success.
        return TryFromJsonText<ErrorContract>(error.Dump()).value_or(ErrorContract());
    }
    // A null `error` means success but is still taken out: {"error": null, "coins": 5} reaches the
    // caller as {"coins": 5}.
    members.Remove("error");
    return members;
}

}  // namespace

// Data takes precedence over an error, and having neither counts as a null response.
ApiAnswer LateAnswerOf(const Cloud::LateAnswer& late) {
    if (late.data) return Interpret(*late.data);
    if (late.error) return *late.error;
    return FunctionExecutionError::NullResponse();
}

/// Runs an API as a function of the cloud backend.
class PlayfabFunctionCall : public ApiExecutor {
    ASSET(PlayfabFunctionCall, ApiExecutor)

    bool Serves(Ref<ApiEvent> event) const override {
        return static_cast<bool>(event.As<PlayfabFunctionEvent>());
    }

    void Send(const std::string& apiName, ApiCallback callback, const Json& payload,
              const std::string& requestId) override {
        const Json request = Json::Object(
            {{"Entity", Json::Object({{"Id", Cloud::EntityId()}, {"Type", Cloud::EntityType()}})},
             {"FunctionName", apiName},
             {"FunctionParameter", payload},
             {"GeneratePlayStreamEvent", true}});
        const auto publish = [callback](const Json& execution) {
            const ApiAnswer answer = Interpret(execution);
            // A call that reached the cloud can still have failed there, so the status depends on
            // the kind of answer: only `Json` is a success.
            callback(std::holds_alternative<Json>(answer), answer);
        };
        Cloud::Call(
            "ExecuteFunction", request, publish,
            [callback](const platform::CloudError& error) {
                Log::Info("Api", "Playfab Function Error: " + error.GenerateErrorReport());
                callback(false, error);
            },
            requestId);
    }
};
REGISTER(PlayfabFunctionCall);

}  // namespace corvane::backend
