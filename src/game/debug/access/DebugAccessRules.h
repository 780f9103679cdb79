#pragma once

#include "engine/Engine.h"
#include "game/persistence/configdownloads/AWSConfig.h"

namespace corvane::debug {

/// Who may open the developer tools besides the listed players (the remote `DebugToolEnable`).
class DebugAccessRules : public Asset {
    ASSET(DebugAccessRules, Asset, blockedEnvironments, devDeviceIdentifiers)

public:
    /// Deployment environments in which the tools do not open by environment alone.
    std::vector<persistence::Deployment> blockedEnvironments;
    /// Identifiers of the developers' devices; each data folder makes its own.
    std::vector<std::string> devDeviceIdentifiers;
};

/// The gate's answer, given what it looks at. Apart from the game, for tests.
struct AccessQuestion {
    bool isReleaseBuild = false;
    persistence::Deployment environment = persistence::Deployment::NONE;
    bool isDevDevice = false;
    std::string playerId;
};
bool IsAccessGranted(const AccessQuestion& question, const DebugAccessRules& rules,
                     const std::vector<std::string>& playerIds);

}  // namespace corvane::debug
