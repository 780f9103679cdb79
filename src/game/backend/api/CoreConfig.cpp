#include "game/backend/api/CoreConfig.h"

#include "platform/cloud/Cloud.h"
#include "platform/device/Device.h"

namespace corvane::backend {

REGISTER(CoreConfig);
REGISTER(ApiUserInfo);

platform::HttpHeaders CoreConfig::GetHeaders() const {
    return {{"V-ProductId", gameId},
            {"V-Environment", EnumName(environment)},
            {"V-Product", platform::Device::kProductName},
            {"V-Version", platform::Device::kAppVersion},
            {"V-Engine", engineName},
            {"V-EngineVersion", engineVersion},
            {"V-Sdk", sdk},
            {"V-SdkVersion", sdkVersion},
            {"V-UserType", EnumName(Resources::Only<ApiUserInfo>()->type)}};
}

std::string ApiUserInfo::Id() const { return id.empty() ? platform::Cloud::PlayerId() : id; }

}  // namespace corvane::backend
