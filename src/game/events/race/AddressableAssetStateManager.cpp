#include "game/events/race/AddressableAssetStateManager.h"

#include "game/content/public/DownloadSignals.h"
#include "game/core/localization/Localize.h"
#include "platform/bundles/ContentBundles.h"

namespace corvane::race {

REGISTER(AddressableAssetStateManager);

void AddressableAssetStateManager::Enter(const flow::StateEvent& event) {
    isInCurrentState = true;
    StateManager::Enter(event);
    const int entry = ++entries;
    if (content::IsDownloaded(kRaceLabel)) return OnLoaded(entry);
    Fire(content::DownloadAssetForcefullySignal{
        kRaceLabel,
        core::Localize("RaceTitle"),
        {this, [this, entry] { OnLoaded(entry); }},
        {this, [this, entry](const std::string& error) {
             Log::Warning("Race", "[RaceEvent] The race's screens could not be fetched: " + error);
             // Nothing would show: the state must not stay up over the map.
             if (isInCurrentState && entry == entries) flow::Pop();
         }}});
}

void AddressableAssetStateManager::Exit() {
    isInCurrentState = false;
    StateManager::Exit();
    hold.reset();
}

void AddressableAssetStateManager::OnLoaded(int entry) {
    if (!isInCurrentState || entry != entries) return;
    hold = std::make_shared<platform::BundleHold>(kRaceLabel);
    if (!hold->isHeld || !Template<>(popupAssetReference).Exists()) {
        Log::Warning("Race", "[RaceEvent] No screen " + popupAssetReference);
        hold.reset();
        return flow::Pop();
    }
    OpenScreen(popupAssetReference);
    OnPopupShown();
}

}  // namespace corvane::race
