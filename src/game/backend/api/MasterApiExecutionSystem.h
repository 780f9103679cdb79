/*
 * Declares the scene's single entry point for API events, which pairs an availability check with a
 * configuration that is built on demand.
 */
#pragma once

#include "game/backend/api/ApiConfigManager.h"
#include "game/core/Core.h"

namespace corvane::backend {

/// Leads an API event to its executor and its configuration.
class MasterApiExecutionSystem : public SceneSingleton<MasterApiExecutionSystem> {
    COMPONENT(MasterApiExecutionSystem, SceneSingleton<MasterApiExecutionSystem>, availChecker)

public:
    Result TriggerApiCall(Ref<ApiEvent> event, ApiCallback callback, const Json& data,
                          const std::string& requestId = {});
    ApiConfigManager& ApiConfig();

private:
    Ref<AvailabilityChecker> availChecker;
    // Empty until `ApiConfig` is first called, so go through that method and not through the
    // field.
    std::optional<ApiConfigManager> apiConfig;
};

}  // namespace corvane::backend
