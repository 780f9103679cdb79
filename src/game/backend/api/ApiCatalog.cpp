/*
 * Gives read-only summaries of the backend set-up, copied out of the execution system's catalogue
 * and the CoreConfig asset. Both functions return something empty when their source does not
 * exist.
 */
#include "game/backend/public/ApiCatalog.h"

#include "game/backend/api/CoreConfig.h"
#include "game/backend/api/MasterApiExecutionSystem.h"

namespace corvane::backend {

std::vector<ApiListing> ListApis() {
    const auto system = MasterApiExecutionSystem::Instance();
    if (!system) return {};
    std::vector<ApiListing> listings;
    for (const ApiInfo& info : system->ApiConfig().Infos()) {
        // An entry can be listed without a controller, and then has an empty name.
        listings.push_back({info.id, info.controller ? info.controller->apiName : "",
                            info.isEnabled, info.apiEvent});
    }
    return listings;
}

std::string BackendEnvironment() {
    const auto config = Resources::Only<CoreConfig>();
    if (!config) return "";
    return Format("{0} with {1}", config->gameId, EnumName(config->environment));
}

}  // namespace corvane::backend
