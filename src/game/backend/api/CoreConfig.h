#pragma once

#include "game/backend/public/ServerContracts.h"
#include "platform/http/HttpMessage.h"

namespace corvane::backend {

ENUM(Environments, Unknown = -1, Sandbox, Staging, Production);

/// Which game and environment the server's functions are called for, and by what client.
class CoreConfig : public Asset {
    ASSET(CoreConfig, Asset, gameId, environment, engineName, engineVersion, sdk, sdkVersion)

public:
    std::string gameId;
    Environments environment = Environments::Unknown;
    std::string engineName;
    std::string engineVersion;
    std::string sdk;
    std::string sdkVersion;
};

/// Who calls them.
class ApiUserInfo : public Asset {
    ASSET(ApiUserInfo, Asset, id, type)

public:
    /// `id` if there is one, or else that of the player who is logged in.
    std::string Id() const;

    std::string id;
    UserTypes type = UserTypes::Player;
};

}  // namespace corvane::backend
