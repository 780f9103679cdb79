/*
 * Loads an asset or a scene by key, downloading its bundle on the way. LabelOfKey finds the label,
 * a BundleHold is taken on it, and only if that is held is the object looked up or the scene
 * loaded. Both run as scheduled routines, and a failed load still reaches the caller through its
 * callback.
 */
#include "game/content/loading/AssetLoad.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/render/Sprite.h"
#include "game/content/public/DownloadSignals.h"
#include "game/content/public/LabelDownload.h"
#include "game/core/time/CoroutineScheduler.h"
#include "platform/bundles/ContentBundles.h"

namespace corvane::content {

namespace {

using platform::BundleHold;

std::string LabelOfKey(const std::string& key) {
    for (const char* extension : {".xml", ".scene.xml", ".json"}) {
        if (const auto file = ContentIndex::Find(key, extension)) {
            return platform::ContentBundles::LabelOf(*file);
        }
    }
    const auto sprite = Resources::Load<Sprite>(key);
    return sprite ? platform::ContentBundles::LabelOf(sprite->Path()) : "";
}

Ref<EngineObject> Find(const std::string& key) {
    // A template wins over an asset of the same key, and an asset over a sprite.
    if (const AnyTemplate named(key); named.Exists()) return named.Root();
    if (const auto asset = Resources::Load<Asset>(key)) return asset;
    return Resources::Load<Sprite>(key);
}

Routine LoadScene(std::string name, Action<bool> done) {
    const std::string label = LabelOfKey(name);
    co_await DownloadAddressableAsset(label, {});
    const BundleHold hold(label);
    const auto load = hold.isHeld ? Scenes::LoadAsync(name) : nullptr;
    co_await load;
    done(load && !load->hasFailed);
    // Keeps the routine, and hold with it, alive while the scene is active.
    co_await While([&] { return Scenes::ActiveName() == name; });
}

}  // namespace

Shared<AssetLoad> AssetLoad::Start(std::string key, Answer answer, bool autoRelease) {
    auto load = MakeShared<AssetLoad>();
    load->response.Key = std::move(key);
    core::CoroutineScheduler::Schedule(Run(load, std::move(answer), autoRelease));
    return load;
}

Routine AssetLoad::Run(Shared<AssetLoad> load, Answer answer, bool autoRelease) {
    AddressableLoadAssetResponse& response = load->response;
    // Start has to return before the answer comes: AddressableAssetLoader stores the load in
    // running and reads it in OnLoaded.
    co_await NextFrame();
    // A throw in here becomes an error message, so the answer is still given.
    try {
        const std::string label = LabelOfKey(response.Key);
        if (!IsDownloaded(label)) co_await DownloadAddressableAsset(label, {});
        load->hold = std::make_shared<BundleHold>(label);
        if (load->hold->isHeld) response.Object = Find(response.Key);
        if (!response.Object) response.ErrorMessage = "Could not load asset key: " + response.Key;
    } catch (const std::exception& error) {
        response.ErrorMessage = error.what();
    }
    load->isDone = true;
    answer(response);
    // Unloading waits until after the answer, which may still use the object.
    if (autoRelease || !response.Object) load->Unload();
}

void LoadAddressableScene(std::string name, Action<bool> done) {
    core::CoroutineScheduler::Schedule(LoadScene(std::move(name), std::move(done)));
}

}  // namespace corvane::content
