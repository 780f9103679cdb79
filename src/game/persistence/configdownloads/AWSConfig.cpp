/*
 * Answers two lookups over the asset's configured lists: the base address for the deployment
 * environment, and where a module's files lie.
 */
#include "game/persistence/configdownloads/AWSConfig.h"

#include <algorithm>
#include <stdexcept>

namespace corvane::persistence {

REGISTER(AWSConfig);

Ref<AWSConfig> AWSConfig::GetInstance() { return Resources::Only<AWSConfig>(); }

std::string AWSConfig::BaseUrl() const {
    // A list whose single entry is DEV wins over `DeploymentEnvironment`: with RELEASE set, its
    // URL is still the answer.
    if (BaseURLs.size() == 1 && BaseURLs[0].deployment == Deployment::DEV) return BaseURLs[0].URL;
    const auto found =
        std::ranges::find(BaseURLs, DeploymentEnvironment, &DeploymentToBaseURL::deployment);
    const bool isListed = found != BaseURLs.end() && found->deployment != Deployment::NONE;
    return isListed ? found->URL : defaultURL;
}

AWSModuleConfig AWSConfig::GetModuleConfig(Modules module) const {
    // Searched from the back, so of two entries for one module the later wins.
    for (auto entry = moduleConfigs.rbegin(); entry != moduleConfigs.rend(); ++entry) {
        if (entry->Module == module) return *entry;
    }
    throw std::invalid_argument(Format(
        "The provided Module({0}) is not configured. Please add it to this ({1}) configuration.",
        EnumName(module), Name()));
}

}  // namespace corvane::persistence
