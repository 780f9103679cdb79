// The developer panel's buttons that clear what the game keeps, and open the rate-us prompt.

#include "engine/support/Preferences.h"
#include "game/core/debug/DebugPanel.h"
#include "game/core/debug/DebugProgress.h"
#include "game/core/signals/CommonSignals.h"
#include "game/core/states/StateEvent.h"
#include "game/persistence/store/LocalDataStore.h"

namespace corvane::debug {
namespace {

constexpr char kSection[] = "Data";
const flow::Event kRateAppEvent{"ShowRateApp"};

/// Every record and flag on the device: the next launch is a first one.
void ClearLocalData() {
    // Preferences and the record store are separate, so each has to be cleared; leaving one out
    // would carry old flags or old records into the next launch.
    Preferences::DeleteAll();
    persistence::LocalDataStore::Main().ClearLocalData();
}

// Only announces the wish: the clearing is done by whoever handles the signal, and no result comes
// back here.
void ClearServerData() { Fire(core::ClearServerDataSignal{}); }

void ClearAchievementData() {
    // The reset is looked up by name, and nothing happens if none is found under it.
    if (const ProgressReset* reset = ProgressReset::Find("Achievements")) reset->steps.reset();
}

// The achievements have no button of their own; this is the one path to their reset.
void ClearAllData() {
    ClearLocalData();
    ClearServerData();
    ClearAchievementData();
}

void TriggerRateApp() { flow::Raise(kDebugPanelState, kRateAppEvent); }

// Both buttons that wipe local data set needsRestart; the one for server data alone does not.
const DebugAction clearLocal({.section = kSection,
                              .label = "Clear local data",
                              .run = ClearLocalData,
                              .order = 80,
                              .needsRestart = true});
const DebugAction clearServer(
    {.section = kSection, .label = "Clear server data", .run = ClearServerData, .order = 81});
const DebugAction clearAll({.section = kSection,
                            .label = "Clear all data",
                            .run = ClearAllData,
                            .order = 82,
                            .needsRestart = true});
// Stands in a section of its own and, at order 70, ahead of the data buttons at 80 to 82.
const DebugAction rateApp(
    {.section = "Prompts", .label = "Rate us prompt", .run = TriggerRateApp, .order = 70});

}  // namespace
}  // namespace corvane::debug
