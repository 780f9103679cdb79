#include "game/backend/public/ApiEvent.h"

#include "game/backend/api/MasterApiExecutionSystem.h"
#include "platform/cloud/Cloud.h"

namespace corvane::backend {

REGISTER(ApiEvent);
REGISTER(PlayfabFunctionEvent);

Result ApiEventInvoker::Invoke(Ref<ApiEvent> event, ApiCallback callback, const Json& data) {
    const auto system = MasterApiExecutionSystem::Instance();
    return system ? system->TriggerApiCall(event, std::move(callback), data)
                  : Result{Result::NotInvoked};
}

Result ApiEventInvoker::Invoke(Ref<ApiEvent> event, ApiCallback callback, const Json& data,
                               const std::string& requestId) {
    const platform::Cloud::SameRequest same(requestId);
    return Invoke(event, std::move(callback), data);
}

}  // namespace corvane::backend
