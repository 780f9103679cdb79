/*
 * Measures cooldowns in seconds of server time. Asking records nothing, so a caller has to
 * register its call itself for the next check to see it.
 */
#include "game/backend/periodic/ApiCooldownHandler.h"

#include <algorithm>

#include "game/core/time/ServerTime.h"

namespace corvane::backend {

REGISTER(ApiCooldownHandler);

bool ApiCooldownHandler::IsApiPassCoolDown(const std::string& apiId) const {
    const auto lastCall = lastCallTime.find(apiId);
    const auto rule = std::ranges::find(cooldownInfo, apiId, &ApiCoolDown::ApiIdentifier);
    // An API that has no rule, or has not been registered yet, passes.
    if (lastCall == lastCallTime.end() || rule == cooldownInfo.end()) return true;
    // With a last call at 1000 and a cooldown of 60, 1059 fails and 1060 passes.
    if (lastCall->second + rule->cooldownInSec <= core::ServerTime::Now().UnixSeconds())
        return true;
    Log::Info("Api", "Api: " + apiId + " does not pass cooldown. Api might not executed.");
    return false;
}

void ApiCooldownHandler::RegisterApiCall(const std::string& apiId) {
    if (!apiId.empty()) lastCallTime[apiId] = core::ServerTime::Now().UnixSeconds();
}

}  // namespace corvane::backend
