/*
 * Lets a feature call an API by its event without knowing the execution system. Invoke() passes
 * everything on to that system, and answers NotInvoked, leaving the callback uncalled, when there
 * is none.
 */
#include "game/backend/public/ApiEvent.h"

#include "game/backend/api/MasterApiExecutionSystem.h"

namespace corvane::backend {

REGISTER(ApiEvent);
REGISTER(PlayfabFunctionEvent);

Result ApiEventInvoker::Invoke(Ref<ApiEvent> event, ApiCallback callback, const Json& data,
                               const std::string& requestId) {
    const auto system = MasterApiExecutionSystem::Instance();
    if (!system) return Result{Result::NotInvoked};
    return system->TriggerApiCall(event, std::move(callback), data, requestId);
}

}  // namespace corvane::backend
