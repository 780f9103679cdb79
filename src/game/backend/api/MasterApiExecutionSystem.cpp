/*
 * Resolves an event to the executor that serves it and to its configured `ApiInfo`, then hands the
 * call to `MasterApi::ExecuteApiCall`. The checks run in a fixed order and the first failure
 * decides the `Result`: a player who is offline gets `InternetUnstable` even for an event that has
 * no configuration.
 */
#include "game/backend/api/MasterApiExecutionSystem.h"

namespace corvane::backend {

REGISTER(MasterApiExecutionSystem);

namespace {

Result Refuse(Result::Kind kind, Log::Level level, const std::string& reason) {
    Log::Write(level, "Api", reason);
    return {kind};
}

// If several executors serve the event, the first one loaded is taken.
Ref<ApiExecutor> ExecutorOf(Ref<ApiEvent> event) {
    for (const auto& executor : Resources::LoadAll<ApiExecutor>()) {
        if (executor->Serves(event)) return executor;
    }
    return {};
}

}  // namespace

Result MasterApiExecutionSystem::TriggerApiCall(Ref<ApiEvent> event, ApiCallback callback,
                                                const Json& data, const std::string& requestId) {
    using enum Log::Level;
    if (!availChecker->IsValid())
        return Refuse(Result::InternetUnstable, Info, "Player Offline, Can't Execute Api");

    // The event may be empty; its name is needed only for the log.
    const std::string name = event ? event->Name() : "";
    const auto executor = ExecutorOf(event);
    if (!executor)
        return Refuse(Result::ExecutorNotFound, Error,
                      "Executor is not configured for Event: " + name);
    const ApiInfo* info = ApiConfig().Find(event);
    if (!info)
        return Refuse(Result::ApiInfoNotFound, Error, "Api is not configured for Event: " + name);
    if (!info->isEnabled)
        return Refuse(Result::ExecutionDisabled, Info,
                      "Api found but it's disabled for execution.");
    return info->controller->ExecuteApiCall(*executor, std::move(callback), data, requestId);
}

ApiConfigManager& MasterApiExecutionSystem::ApiConfig() {
    // Built on the first request and reused from then on.
    return apiConfig ? *apiConfig : apiConfig.emplace();
}

}  // namespace corvane::backend
