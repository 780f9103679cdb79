#pragma once

#include "game/persistence/configdownloads/ConfigDataAsset.h"

namespace corvane::persistence {

/// The module asset at `ConfigSOs/<module>/<assetName>`; throws if there is none.
Ref<ConfigDataAsset> RequireConfigDataAsset(Modules module, const std::string& assetName);

/// Base of the assets through which a feature reads a module as a `T`. It parses once for as long
/// as the same asset and version are asked for.
template <class T>
class ConfigDataAssetLoader : public Asset {
    FIELDS_WITH_BASE(Asset, module)

public:
    /// Of the asset named "<module>Data".
    Shared<T> GetData() { return GetData(EnumName(module) + "Data"); }

    Shared<T> GetData(const std::string& assetName) {
        if (!currentDataAsset || currentDataAsset->Name() != assetName ||
            currentDataAsset->Revision() != parsedRevision) {
            const auto asset = RequireConfigDataAsset(module, assetName);
            currentData = MakeShared<T>(asset->template GetObject<T>());
            currentDataAsset = asset;
            parsedRevision = asset->Revision();
        }
        return currentData;
    }

    Modules module = Modules::NONE;

private:
    Ref<ConfigDataAsset> currentDataAsset;
    int parsedRevision = 0;
    Shared<T> currentData;
};

}  // namespace corvane::persistence
