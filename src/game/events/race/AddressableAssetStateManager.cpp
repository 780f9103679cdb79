/*
 * Fetches the race's bundle on entry if it is not downloaded yet, then opens the state's screen
 * from it. Both outcomes of the fetch carry the number of the entry that asked, and act only while
 * the state is still current on that same entry. The bundle is held from loading until the exit.
 */
#include "game/events/race/AddressableAssetStateManager.h"

#include "game/content/public/DownloadSignals.h"
#include "game/core/localization/Localize.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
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
             StartRoutine(Leave(entry));
         }}});
}

void AddressableAssetStateManager::Exit() {
    isInCurrentState = false;
    StateManager::Exit();
    hold.reset();
}

void AddressableAssetStateManager::OnLoaded(int entry) {
    if (!isInCurrentState || entry != entries) return;
    // Taken before the template is looked up and kept until Exit, since the open screen comes from
    // this bundle.
    hold = std::make_shared<platform::BundleHold>(kRaceLabel);
    if (!hold->isHeld || !Template<>(popupAssetReference).Exists()) {
        Log::Warning("Race", "[RaceEvent] No screen " + popupAssetReference);
        hold.reset();
        StartRoutine(Leave(entry));
        return;
    }
    OpenScreen(popupAssetReference);
    OnPopupShown();
}

Routine AddressableAssetStateManager::Leave(int entry) {
    // The state may be left or entered anew during this wait, so both are checked again before
    // closing.
    co_await While([this] { return isInCurrentState && !flow::IsStateActive(State()); });
    if (isInCurrentState && entry == entries) Close();
}

}  // namespace corvane::race
