/*
 * Starts the update of the listed modules, or else of the loaded ones that are not dynamic, and
 * calls back once all have reported, through a countdown that the callbacks share.
 */
#include "game/persistence/configdownloads/ConfigDataAssetFetcher.h"

namespace corvane::persistence {

REGISTER(ConfigDataAssetFetcher);

void ConfigDataAssetFetcher::FetchAndLoadS3ConfigsAndCallback(
    Action<bool> onS3ConfigsLoadComplete) {
    auto modules = configs;
    if (modules.empty()) {
        modules = Resources::LoadAll<ConfigDataAsset>();
        std::erase_if(modules, [](const Ref<ConfigDataAsset>& module) {
            return static_cast<bool>(module.As<DynamicConfigDataAsset>());
        });
    }

    // The extra report is this function's own, which also completes an empty list.
    const auto outstanding = std::make_shared<std::size_t>(modules.size() + 1);
    // With three modules the count starts at 4. Even if all three report at once, it stops at 1
    // until the loop is over.
    const auto report = [outstanding, onS3ConfigsLoadComplete] {
        if (--*outstanding == 0) onS3ConfigsLoadComplete(true);
    };
    for (const auto& module : modules) module->ExternalInitialize(report);
    report();
}

}  // namespace corvane::persistence
