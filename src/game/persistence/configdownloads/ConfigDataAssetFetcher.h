#pragma once

#include "game/persistence/configdownloads/ConfigDataAsset.h"

namespace corvane::persistence {

/// Brings the configuration modules up to date at start-up.
class ConfigDataAssetFetcher : public Component {
    COMPONENT(ConfigDataAssetFetcher, Component, configs)

public:
    /// Reports exactly once, when every module has its version or has given up.
    void FetchAndLoadS3ConfigsAndCallback(Action<bool> onS3ConfigsLoadComplete);

    /// Left empty: every module that is not a `DynamicConfigDataAsset`.
    std::vector<Ref<ConfigDataAsset>> configs;
};

}  // namespace corvane::persistence
