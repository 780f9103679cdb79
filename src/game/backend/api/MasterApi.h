#pragma once

#include "game/backend/api/ApiExecutor.h"
#include "game/backend/api/IOHandler.h"

namespace corvane::backend {

/// One function of the server: its name, its event, what gates it and what builds its payload.
/// `ApiConfigManager` lists every such asset, with the asset's name as its id.
class MasterApi : public Asset {
    ASSET(MasterApi, Asset, apiName, apiEvent, ioHandler, callChecker, isEnabled)

public:
    Result ExecuteApiCall(ApiExecutor& executor, ApiCallback callback, const Json& customData,
                          const std::string& requestId = {});

    std::string apiName;
    Ref<ApiEvent> apiEvent;
    Ref<IOHandler> ioHandler;
    Checkers callChecker;
    bool isEnabled = true;  ///< at launch
};

}  // namespace corvane::backend
