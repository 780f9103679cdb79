#pragma once

#include "game/backend/public/ApiEvent.h"

namespace corvane::backend {

/// One API of the catalogue, as the developers' tools list it.
struct ApiListing {
    std::string id;
    std::string apiName;
    bool isEnabled = true;
    Ref<ApiEvent> apiEvent;
};

/// Every API that the game knows, in the catalogue's order, enabled or not.
std::vector<ApiListing> ListApis();
/// "<game id> with <environment>": which backend the calls go to.
std::string BackendEnvironment();

}  // namespace corvane::backend
