/*
 * Registers the two configuration assets and works out the caller's id afresh at each request.
 */
#include "game/backend/api/CoreConfig.h"

#include "platform/cloud/Cloud.h"
#include "platform/device/Device.h"

namespace corvane::backend {

REGISTER(CoreConfig);
REGISTER(ApiUserInfo);

std::string ApiUserInfo::Id() const { return id.empty() ? platform::Cloud::PlayerId() : id; }

}  // namespace corvane::backend
