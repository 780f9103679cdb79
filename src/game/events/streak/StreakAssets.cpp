/*
 * Fetches the streak's content bundle and builds its screens, each keeping the bundle held while
 * it stands.
 */
#include "game/events/streak/StreakAssets.h"

#include "game/content/public/DownloadSignals.h"
#include "game/core/localization/Localize.h"
#include "game/events/streak/StreakFlow.h"
#include "platform/bundles/ContentBundles.h"

namespace corvane::streak {

void DownloadSEAssets(Action<> onComplete, Action<> onFail) {
    Fire(content::DownloadAssetForcefullySignal{
        kSELabel, core::Localize(kStreakTitleKey), std::move(onComplete),
        [onFail](const std::string& error) {
            Log::Warning("Streak", "[SSE] No internet " + error);
            onFail();
        }});
}

// Each call makes a hold of its own, shared by whoever copies the pointer.
std::shared_ptr<platform::BundleHold> HoldSEAssets() {
    auto hold = std::make_shared<platform::BundleHold>(kSELabel);
    return hold->isHeld ? hold : nullptr;
}

Ref<GameObject> GetLoadedSEAssets(const Template<>& screen, AnyObject parent) {
    auto hold = HoldSEAssets();
    if (!hold || !screen.Exists()) {
        Log::Warning("Streak", "[SSE] Obj not loaded: " + screen.Path());
        return {};
    }
    // The hold is taken before the template is looked up and built. The empty callback below
    // exists for its capture, which keeps the hold alive after this function returns.
    const Ref<GameObject> built = screen.Instantiate(parent);
    // Its pictures stay loaded for as long as it stands.
    built->GetTransform()->UntilDisabled([hold] {});
    return built;
}

}  // namespace corvane::streak
