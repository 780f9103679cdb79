#pragma once

#include <map>

#include "engine/Engine.h"

namespace corvane::backend {

struct ApiCoolDown {
    std::string ApiIdentifier;
    std::int64_t cooldownInSec = 0;
    FIELDS(ApiIdentifier, cooldownInSec)
};

/// Keeps an API from being called more often than its rule allows, for the length of a run.
class ApiCooldownHandler : public Asset {
    ASSET(ApiCooldownHandler, Asset, cooldownInfo)

public:
    bool IsApiPassCoolDown(const std::string& apiId) const;
    void RegisterApiCall(const std::string& apiId);

    std::vector<ApiCoolDown> cooldownInfo;

private:
    std::map<std::string, std::int64_t> lastCallTime;
};

}  // namespace corvane::backend
