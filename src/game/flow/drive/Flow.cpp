// The commands that know the state machine.

#include <fmt/core.h>

#include <algorithm>

#include "game/core/drive/WayToMap.h"
#include "game/core/network/InternetChecker.h"
#include "game/core/states/LoadingScreenManager.h"
#include "game/core/states/OnTop.h"
#include "game/core/states/RunningFlow.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/core/ui/GameUIInteractionBlockManager.h"
#include "game/core/ui/UIManager.h"
#include "game/flow/statemachine/GlobalStateMachineStateManager.h"

namespace corvane::drive {

namespace {

constexpr double kLongestWayToMap = 600;
constexpr double kLookAgainSeconds = 0.25;
/// The map counts as idle after so many looks in a row; a screen as stuck after so many.
constexpr int kLooksUntilIdle = 3;
constexpr int kLooksUntilStuck = 8;

/// The buttons that lead on without buying anything, in order of preference.
constexpr std::string_view kWaysOn[] = {"btnSkip",  "btnOk",      "btnClaim",    "btnCollect",
                                        "btnClose", "btnConfirm", "btnContinue", "btnAccept"};

std::string StateStack() {
    const auto machine = flow::GlobalStateMachineStateManager::Instance();
    return machine ? Join(machine->StateStack(), " > ") : "";
}

bool IsMapIdle() {
    const auto map = flow::WorldMapStateManager::Instance();
    return map && map->IsIdle() && !map->isLoadingScreenDisable &&
           !flow::LoadingScreenManager::IsLoadingScreenVisible() &&
           !ui::GameUIInteractionBlockManager::IsUiBlockerOn() &&
           !ui::UIManager::GlobalExclusiveUI() && !InternetChecker::IsActive();
}

bool TryToMoveOn(Driver& driver) {
    return WayToMap::TryAny(driver) ||
           std::ranges::any_of(kWaysOn, [&](auto button) { return driver.TryTap(button); });
}

/// "map NAME" stops on the way, as soon as NAME shows.
void GoToMap(Driver& driver, const Arguments& arguments) {
    const bool hasStop = arguments.Count() > 0;
    const double deadline = Clock::RealTime() + kLongestWayToMap;
    int idleLooks = 0;
    int vainLooks = 0;
    while (idleLooks < kLooksUntilIdle) {
        if (hasStop && Sight::Shows(arguments.Word(0))) return;
        if (Clock::RealTime() > deadline) {
            throw Failure(Format("no way to the map from '{0}' in scene {1}", StateStack(),
                                 Scenes::ActiveName()));
        }
        idleLooks = IsMapIdle() ? idleLooks + 1 : 0;
        vainLooks = idleLooks > 0 || TryToMoveOn(driver) ? 0 : vainLooks + 1;
        if (vainLooks >= kLooksUntilStuck &&
            !flow::IsStateActive(flow::WorldMapStateManager::kState)) {
            vainLooks = 0;
            driver.Back();
        }
        driver.Wait(kLookAgainSeconds);
    }
    if (hasStop) throw Failure(Format("'{0}' was not on the way to the map", arguments.Word(0)));
}

/// Closes what is on top as a player does: a tap on its close button where one can be reached,
/// else the back key.
void CloseTop(Driver& driver, const Arguments&) {
    if (!driver.TryTap("btnClose")) driver.Back();
}

/// Raises an event of the content as something of the game's own would (a notification, a
/// reward come due): to open a state over whatever stands.
void RaiseEvent(Driver& driver, const Arguments& arguments) {
    const std::string& event = arguments.Word(0);
    const auto flow = flow::RunningFlow();
    if (!flow || !flow->HasEvent(event)) throw Failure("no flow knows the event " + event);
    flow::Raise(flow::EventName::FromContent(event));
    driver.Step();
}

const Sight::Probe activeStates(flow::IsStateActive);
const Driver::LoadingProbe loading(flow::LoadingScreenManager::IsLoadingScreenVisible);
const Driver::ScreensProbe screens(StateStack);

const Command commands[] = {
    {"state", [](Driver&, const Arguments&) { fmt::print("{}\n", StateStack()); }},
    {"map", GoToMap},
    {"close", CloseTop},
    {"raise", RaiseEvent},
};

}  // namespace

}  // namespace corvane::drive
