#pragma once

#include "game/backend/api/MasterApi.h"

namespace corvane::backend {

/// The switch of one API, and of those that depend on it.
struct ServerControlData {
    std::string id;
    bool isEnabled = true;
    std::vector<ServerControlData> autoApiList;
};

struct ApiInfo : ServerControlData {
    Ref<ApiEvent> apiEvent;
    Ref<MasterApi> controller;
};

/// The catalogue of the server's APIs. It starts every launch as the `MasterApi` assets have it.
class ApiConfigManager {
public:
    ApiConfigManager();

    /// Null if there is none.
    const ApiInfo* Find(Ref<ApiEvent> event) const;
    const std::vector<ApiInfo>& Infos() const { return apiInfos; }
    /// False if the id is empty, or it or the event is listed already.
    bool TryAddNewApi(ApiInfo info);
    /// Takes the flags of `{"apiInfos": [{"id", "isEnabled", "autoApiList": […]}]}`.
    bool UpdateEnableStatus(const std::string& liveOpsJsonData);

private:
    std::vector<ApiInfo> apiInfos;
};

}  // namespace corvane::backend
