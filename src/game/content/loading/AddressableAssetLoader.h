#pragma once

#include <deque>

#include "game/content/loading/AssetLoad.h"

namespace corvane::content {

/// Loads assets one at a time, and keeps each until it is unloaded.
class AddressableAssetLoader : public Singleton<AddressableAssetLoader> {
public:
    void Load(const std::string& key, AssetLoad::Answer result);
    void UnloadAll() { loaded.clear(); }

private:
    struct Request {
        std::string key;
        std::vector<AssetLoad::Answer> results;
    };

    void LoadNext();
    void OnLoaded(const AddressableLoadAssetResponse& response);

    std::deque<Request> queue;
    Shared<AssetLoad> running;
    std::map<std::string, Shared<AssetLoad>> loaded;
};

/// Hands out instances of templates, and takes them back for reuse.
class AddressablePool : public SingletonAuto<AddressablePool> {
    COMPONENT(AddressablePool, SingletonAuto)

public:
    /// The answer is empty if the template cannot be loaded.
    void GetObject(const std::string& key, Action<Ref<GameObject>> result);
    /// An object that is not the pool's is left alone.
    void ReleaseObject(Ref<GameObject> instance);
    /// Releases the templates. Instances that were handed out stay where they are.
    void ReleaseAll();

private:
    AddressableAssetLoader loader;
    std::unordered_map<Ref<GameObject>, std::string> used;
    std::multimap<std::string, Ref<GameObject>> avail;
};

}  // namespace corvane::content
