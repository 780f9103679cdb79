#include "game/backend/public/ApiEvent.h"

#include "game/backend/api/MasterApiExecutionSystem.h"
#include "platform/cloud/Cloud.h"

namespace corvane::backend {

REGISTER(ApiEvent);
REGISTER(PlayfabFunctionEvent);

Result ApiEventInvoker::Invoke(Ref<ApiEvent> event, ApiCallback callback, const Json& data) {
    const auto system = MasterApiExecutionSystem::Instance();
    if (!system) return Result{Result::NotInvoked};
    if (!data.IsObject() || !data.Contains("requestId"))
        return system->TriggerApiCall(event, std::move(callback), data);
    Json payload = data;
    const std::string id = payload["requestId"].AsString();
    payload.Remove("requestId");
    const platform::Cloud::SameRequest same(id);
    return system->TriggerApiCall(event, std::move(callback), payload);
}

}  // namespace corvane::backend
