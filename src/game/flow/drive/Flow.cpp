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
#include "game/core/ui/UI.h"
#include "game/core/ui/UIManager.h"
#include "game/flow/statemachine/GlobalStateMachineStateManager.h"

namespace corvane::drive {

namespace {

constexpr double kLongestWayToMap = 600;
constexpr double kLookAgainSeconds = 0.25;
/// The map counts as idle after so many looks in a row; a screen as stuck after so many.
constexpr int kLooksUntilIdle = 3;
constexpr int kLooksUntilStuck = 8;
/// Ways that answer at so many looks in a row with the screens unchanged lead nowhere.
constexpr int kLooksUntilUnmoved = 80;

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

/// Takes a way on: a feature's own, else a common button. Names what it took; empty if nothing.
std::string TryToMoveOn(Driver& driver) {
    if (std::string way = WayToMap::TryAny(driver); !way.empty()) return way;
    for (const std::string_view button : kWaysOn) {
        if (driver.TryTap(button)) return Format("the button {0}", button);
    }
    return {};
}

/// What a player would do when the ways taken change nothing: close what is on top by its close
/// button where it can be reached, and by the back key at every other try.
void CloseAsAPlayer(Driver& driver, int tries) {
    if (tries % 2 == 0 && driver.TryTap("btnClose")) return;
    driver.Back();
}

/// Where `map` stands and why it finds no way on from there.
std::string StuckReport(const std::string& way) {
    std::string report = Format("'{0}' in scene {1}", StateStack(), Scenes::ActiveName());
    report += way.empty() ? "; nothing could be tapped"
                          : Format("; it kept taking {0}, which changed nothing", way);
    if (const std::string owner = ui::GameUIInteractionBlockManager::Owner(); !owner.empty()) {
        report += ui::GameUIInteractionBlockManager::IsUiBlockerOn()
                      ? Format("; the tap blocker made over {0} is on", owner)
                      : Format("; the tap blocker made over {0} waits under a cover", owner);
    } else if (ui::GameUIInteractionBlockManager::IsUiBlockerOn()) {
        report += "; the tap blocker is on";
    }
    if (const auto exclusive = ui::UIManager::GlobalExclusiveUI()) {
        report += Format("; {0} holds the back key", exclusive->Object()->Path());
    }
    if (!Sight::TapPoint("btnClose")) report += "; btnClose " + Driver::WhyOutOfReach("btnClose");
    return report;
}

/// "map NAME" stops on the way, as soon as NAME shows.
void GoToMap(Driver& driver, const Arguments& arguments) {
    const bool hasStop = arguments.Count() > 0;
    const double deadline = Clock::RealTime() + kLongestWayToMap;
    int idleLooks = 0;
    int vainLooks = 0;
    int stillLooks = 0;
    int closeTries = 0;
    std::string lastWay;
    std::string where = StateStack();
    while (idleLooks < kLooksUntilIdle) {
        if (hasStop && Sight::Shows(arguments.Word(0))) return;
        if (Clock::RealTime() > deadline)
            throw Failure("no way to the map from " + StuckReport(lastWay));
        idleLooks = IsMapIdle() ? idleLooks + 1 : 0;
        const std::string way = idleLooks > 0 ? std::string() : TryToMoveOn(driver);
        vainLooks = idleLooks > 0 || !way.empty() ? 0 : vainLooks + 1;
        if (!way.empty()) lastWay = way;
        // Ways that answer look after look and leave the screens as they were lead nowhere: a
        // player then closes what is on top. A look with no way to take leads to the back key.
        const std::string now = StateStack();
        const bool isUnmoved = now == std::exchange(where, now);
        stillLooks = !way.empty() && isUnmoved ? stillLooks + 1 : 0;
        const bool isOnMap = flow::IsStateActive(flow::WorldMapStateManager::kState);
        if (stillLooks >= kLooksUntilUnmoved && !isOnMap) {
            stillLooks = 0;
            // Told, so that a run that needed it can be looked into.
            fmt::print(stderr, "map: stuck at {}; closing what is on top\n", StuckReport(lastWay));
            CloseAsAPlayer(driver, closeTries++);
        }
        if (vainLooks >= kLooksUntilStuck && !isOnMap) {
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
