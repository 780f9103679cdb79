// The developer panel's buttons that end the level being played.

#include "game/core/debug/DebugPanel.h"
#include "game/core/level/LevelMode.h"
#include "game/core/states/StateEvent.h"
#include "game/level/states/GameplayStateManager.h"

namespace corvane::level {
namespace {

/// The level is paused beneath the panel, so the panel closes first and the level ends as it
/// plays on.
void EndLevel(bool isWon) {
    const Ref<GameplayStateManager> gameplay = FindObjectOfType<GameplayStateManager>();
    if (!gameplay || !flow::IsStateQueued(kGameplayState)) {
        Log::Info("Debug", "No level is being played");
        return;
    }
    flow::Close(debug::kDebugPanelState);
    if (isWon) {
        gameplay->WinLevel();
    } else {
        gameplay->LoseLevel();
    }
}

const debug::DebugAction winLevel(
    {.section = "Level", .label = "Win level", .run = [] { EndLevel(true); }, .order = 10});
const debug::DebugAction loseLevel(
    {.section = "Level", .label = "Lose level", .run = [] { EndLevel(false); }, .order = 11});

}  // namespace
}  // namespace corvane::level
