#pragma once

#include "engine/Engine.h"
#include "game/persistence/configdownloads/Modules.h"

namespace corvane::persistence {

ENUM(Deployment, NONE, DEV, SANDBOX, RELEASE);

struct DeploymentToBaseURL {
    Deployment deployment = Deployment::NONE;
    std::string URL;
    FIELDS(deployment, URL)
};

/// Where one module lies in the storage bucket.
struct AWSModuleConfig {
    Modules Module = Modules::NONE;
    std::string URLSubPath;
    std::string configFileName;
    FIELDS(Module, URLSubPath, configFileName)
};

/// The app's deployment environment, and the storage bucket of each.
class AWSConfig : public Asset {
    ASSET(AWSConfig, Asset, DeploymentEnvironment, defaultURL, BaseURLs, moduleConfigs)

public:
    static Ref<AWSConfig> GetInstance();

    std::string BaseUrl() const;
    /// Throws for a module that is not listed.
    AWSModuleConfig GetModuleConfig(Modules module) const;

    Deployment DeploymentEnvironment = Deployment::DEV;
    std::string defaultURL;
    std::vector<DeploymentToBaseURL> BaseURLs;
    std::vector<AWSModuleConfig> moduleConfigs;
};

}  // namespace corvane::persistence
