#include "game/backend/public/ApiEvent.h"

#include "game/backend/api/MasterApiExecutionSystem.h"

namespace corvane::backend {

REGISTER(ApiEvent);
REGISTER(PlayfabFunctionEvent);

Result ApiEventInvoker::Invoke(Ref<ApiEvent> event, ApiCallback callback, const Json& data) {
    const auto system = MasterApiExecutionSystem::Instance();
    return system ? system->TriggerApiCall(event, std::move(callback), data)
                  : Result{Result::NotInvoked};
}

}  // namespace corvane::backend
