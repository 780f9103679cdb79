/*
 * Builds a module asset's path from the enum name, so Clans and "ClansData" give
 * ConfigSOs/Clans/ClansData, and throws with that path if nothing loads.
 */
#include "game/persistence/configdownloads/ConfigDataAssetLoader.h"

#include <stdexcept>

namespace corvane::persistence {

Ref<ConfigDataAsset> RequireConfigDataAsset(Modules module, const std::string& assetName) {
    const std::string path = Format("ConfigSOs/{0}/{1}", EnumName(module), assetName);
    if (const auto asset = Resources::Load<ConfigDataAsset>(path)) return asset;
    throw std::invalid_argument("Could NOT find the requested Config Data Asset at " + path + ".");
}

}  // namespace corvane::persistence
