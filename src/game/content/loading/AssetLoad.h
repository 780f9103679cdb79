#pragma once

#include <memory>
#include <string>

#include "game/core/Core.h"

namespace corvane::platform {
class BundleHold;
}

namespace corvane::content {

struct AddressableLoadAssetResponse {
    bool IsLoaded() const { return static_cast<bool>(Object); }

    std::string Key;
    std::string ErrorMessage;
    /// A data asset, a sprite, or the sleeping original of a template.
    Ref<EngineObject> Object;
};

/// One asset that was asked for by key. Its bundle stays loaded until `Unload`, or until the last
/// handle to this is gone.
class AssetLoad {
public:
    using Answer = Action<const AddressableLoadAssetResponse&>;

    /// Downloads the key's bundle if need be. The answer comes once, on a later frame.
    static Shared<AssetLoad> Start(std::string key, Answer answer, bool autoRelease = false);

    bool IsDone() const { return isDone; }
    void Unload() { hold = nullptr; }

    AddressableLoadAssetResponse response;

private:
    static Routine Run(Shared<AssetLoad> load, Answer answer, bool autoRelease);

    std::shared_ptr<platform::BundleHold> hold;
    bool isDone = false;
};

/// Loads a scene, after downloading its bundle if need be, and answers whether it is now active.
void LoadAddressableScene(std::string name, Action<bool> done);

}  // namespace corvane::content
