#pragma once

#include "game/backend/public/Result.h"
#include "platform/cloud/Cloud.h"

namespace corvane::backend {

/// Names one call to the server. Its class selects the executor that carries it.
class ApiEvent : public Asset {
    ASSET(ApiEvent, Asset)
};

/// A call that runs as a cloud function.
class PlayfabFunctionEvent : public ApiEvent {
    ASSET(PlayfabFunctionEvent, ApiEvent)
};

/// The one way to call the server's functions.
class ApiEventInvoker {
public:
    /// The callback runs later, exactly once, and only if the result is OK. A `requestId` kept with
    /// what waits for the answer names the request: sent again under it after a loss, it is
    /// answered as the first time, and the services do nothing twice. Without one, each call is a
    /// request of its own.
    static Result Invoke(Ref<ApiEvent> event, ApiCallback callback = {}, const Json& data = {},
                         const std::string& requestId = {});
};

/// A late answer to a cloud function that went again by itself, as its first answer would have
/// come to the function's caller: what the function gave, or why it failed.
ApiAnswer LateAnswerOf(const platform::Cloud::LateAnswer& late);

}  // namespace corvane::backend
