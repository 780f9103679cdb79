// What the developer panel may do to the merge event: start it afresh, win or lose the board's
// level being played, set the next level and add tokens, and let the event run out soon.

#include <algorithm>

#include "game/core/debug/DebugPanel.h"
#include "game/core/debug/DebugProgress.h"
#include "game/core/states/StateEvent.h"
#include "game/events/merge/adapter/MergeEventAdapter.h"
#include "game/events/merge/adapter/Screens.h"
#include "game/events/merge/content/Progression.h"
#include "game/events/merge/level/GamePlay.h"

namespace corvane::merge {
namespace {

constexpr char kTag[] = "Debug";
/// How soon an event that the panel lets run out ends.
constexpr long long kExpireInMinutes = 2;

MergeEventAdapter& Adapter() { return MergeEventAdapter::Me(); }

const debug::ProgressReset reset({.name = "MergeEvent", .label = "Merge event", .reset = [] {
                                      mergeEventRecord.Set({});
                                  }});

/// The board's level goes on beneath the panel, so the panel closes first.
void EndMergeLevel(bool isWon) {
    const Ref<KitchenManager> kitchen = FindObjectOfType<KitchenManager>();
    if (!kitchen) {
        Log::Info(kTag, isWon ? "Level Win is not applied" : "Level Lose is not applied");
        return;
    }
    flow::Close(debug::kDebugPanelState);
    if (isWon) {
        Adapter().EventData().levelLostCount = 0;
        kitchen->SendLevelCompleteSignal();
    } else if (!Adapter().CoreLiveOpsInfo().IsReviveBoosterActive()) {
        kitchen->SendLevelFailSignal();
    } else {
        kitchen->SendDontDestroyGamePlaySignal();  // the revive is offered, as on a real loss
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

bool SetNextLevel(const debug::CheatInput& input) {
    MergeEvent* current = Adapter().CurrentEvent();
    if (input.whole < 1 || !current) {
        Log::Info(kTag, "Level is not changed");
        return false;
    }
    current->UpdateLevelFinished(static_cast<int>(input.whole));
    Adapter().SaveProgression(false);
    return false;
}

/// The tokens arrive as a won level's would: the hub, which must be open, runs them along its
/// track.
bool AddTokens(const debug::CheatInput& input) {
    MergeEvent* current = Adapter().CurrentEvent();
    if (input.whole < 1 || !current) {
        Log::Info(kTag, "Token is not updated");
        return false;
    }
    const auto views = FindObjectsOfType<UIView>();
    if (std::ranges::none_of(
            views, [](const auto& view) { return view->screen == EventScreen::EventHub; })) {
        Log::Info(kTag, "Hub Is not available Token is not updated");
        return false;
    }
    auto& score = Adapter().LevelScoreInfo();
    score.previousToken = current->token;
    score.tokenEarned = input.whole;
    current->CollectToken(input.whole);
    Adapter().SaveProgression(false);
    ShowScreen(EventScreen::EventHub);
    return false;
}

const debug::DebugCheat level({.label = "Merge level",
                               .kind = debug::CheatInput::Kind::Integer,
                               .order = 180,
                               .run = SetNextLevel});
const debug::DebugCheat tokens({.label = "Merge tokens",
                                .kind = debug::CheatInput::Kind::Integer,
                                .order = 181,
                                .run = AddTokens});

/// The event ends a little after the game comes back, so that its end can be watched.
void ExpireSoon() {
    MergeEvent* current = Adapter().CurrentEvent();
    const EventMeta* meta = Adapter().CurrentEventMeta();
    if (!current || !meta) return Log::Info(kTag, "No merge event runs");
    current->eventStartedOn = EventNowSeconds() + (kExpireInMinutes - meta->duration) * 60;
    Adapter().SaveProgression(true);
}

const debug::DebugAction expire({.section = "Merge event",
                                 .label = "Expire merge event",
                                 .run = ExpireSoon,
                                 .order = 22,
                                 .needsRestart = true});

}  // namespace
}  // namespace corvane::merge
