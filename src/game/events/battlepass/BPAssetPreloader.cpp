// Loads the running event's screens and pictures ahead of need, while the map is up, and tells the
// pass when its content is already on the device, so that its screens open without a download.

#include <memory>
#include <set>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/render/Sprite.h"
#include "game/events/battlepass/BattlePass.h"
#include "game/events/battlepass/public/BattlePassSignals.h"
#include "platform/bundles/ContentBundles.h"

namespace corvane::battlepass {

class BPAssetPreloader : public Component {
    COMPONENT(BPAssetPreloader, Component, assetTypes)

    void Start() override {
        if (BPController::Me().IsBattlePassInitialized()) {
            StartRoutine(CheckAndLoad());
            return;
        }
        SignalManager::Subscribe<OnBPInitializationCompleted>(this,
                                                              &BPAssetPreloader::OnInitialized);
    }

    void OnInitialized() {
        SignalManager::Unsubscribe<OnBPInitializationCompleted>(this,
                                                                &BPAssetPreloader::OnInitialized);
        StartRoutine(CheckAndLoad());
    }

    void OnEnable() override {
        Subscribe<LoadBPAssetsSignal>([this] { StartRoutine(CheckAndLoad()); });
    }

    void OnDestroy() override {
        loadedAssets.clear();
        hold.reset();
        SignalManager::Unsubscribe<OnBPInitializationCompleted>(this,
                                                                &BPAssetPreloader::OnInitialized);
        Component::OnDestroy();
    }

    Routine CheckAndLoad() {
        auto& controller = BPController::Me();
        if (!controller.IsBattlePassUnlocked()) co_return;
        const std::string label = controller.ActiveBattlePassAddressableLabel();
        if (label.empty())
            Log::Warning("BPAssetPreloader", "[BPAssetPreloader] label is null or empty ");
        co_await NextFrame();  // the size of what is missing is answered later
        const auto missing = platform::ContentBundles::MissingBytes(label);
        if (!missing) Log::Warning("BPAssetPreloader", "[BPAssetPreloader] locations is null");
        if (!controller.IsBattlePassActive() || missing.value_or(1) > 0) co_return;
        controller.OnAssetDownloadComplete();
        // A season packed as a download is read from its bundle while the map stands.
        if (!hold || hold->label != label) hold = std::make_shared<platform::BundleHold>(label);
        for (const BPAssetType type : assetTypes) {
            const std::string key =
                BPAssetKeysData::Me()->GetKey(BattlePassProgressData::Me().CurrentEventId(), type);
            co_await NextFrame();
            const EngineObject* asset = Load(key);
            if (!asset) {
                Log::Error(kTag, "Couldn't load asset type: " + EnumName(type));
                continue;
            }
            Log::Info(kTag, EnumName(type) + " loaded by preloader");
            loadedAssets.insert(asset);
        }
    }

    /// A screen's template, or else a picture.
    static const EngineObject* Load(const std::string& key) {
        if (key.empty()) return nullptr;
        if (const AnyTemplate screen(key); screen.Exists()) return screen.Root().Get();
        return Resources::Load<Sprite>(key).Get();
    }

    std::vector<BPAssetType> assetTypes;
    /// Held for as long as the map stands; a set, so that a second look holds nothing twice.
    std::set<const EngineObject*> loadedAssets;
    std::shared_ptr<platform::BundleHold> hold;
};
REGISTER(BPAssetPreloader);

}  // namespace corvane::battlepass
