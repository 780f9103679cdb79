// What the developer panel may do to the merge event: start it afresh, and win or lose the
// board's level being played.

#include "game/core/flow/StateEvent.h"
#include "game/debug/public/DebugPanel.h"
#include "game/debug/public/DebugProgress.h"
#include "game/events/merge/content/Progression.h"
#include "game/events/merge/level/GamePlay.h"

namespace corvane::merge {
namespace {

constexpr char kPanelState[] = "DebugPanel";

const debug::ProgressReset reset({.name = "MergeEvent", .label = "Merge event", .reset = [] {
                                      mergeEventRecord.Set({});
                                  }});

/// The board's level goes on beneath the panel, so the panel closes first.
void EndMergeLevel(bool isWon) {
    const Ref<KitchenManager> kitchen = FindObjectOfType<KitchenManager>();
    if (!kitchen) {
        Log::Info("Debug", "No merge level is being played");
        return;
    }
    if (flow::IsStateActive(kPanelState)) flow::Pop();
    if (isWon) {
        kitchen->SendLevelCompleteSignal();
    } else {
        kitchen->SendLevelFailSignal();
    }
}

const debug::DebugAction win({.section = "Merge event",
                              .label = "Win merge level",
                              .run = [] { EndMergeLevel(true); },
                              .order = 20});
const debug::DebugAction lose({.section = "Merge event",
                               .label = "Lose merge level",
                               .run = [] { EndMergeLevel(false); },
                               .order = 21});

}  // namespace
}  // namespace corvane::merge
