/*
 * Routes a back press through overlays, then screens, then the state machine, stopping at the
 * first taker. Screens add themselves to a shared list stamped with an opening number, which is
 * compared with that of the top state. Pause and focus changes are raised as state events, pause
 * only while no handler holds it back.
 */
#include "game/core/states/BackButtonManager.h"

#include <algorithm>
#include <ranges>

#include "engine/input/Input.h"
#include "game/core/states/OnTop.h"
#include "game/core/states/OpeningOrder.h"
#include "game/core/states/RunningFlow.h"
#include "game/core/states/StateManager.h"
#include "game/core/ui/GameUIInteractionBlockManager.h"
#include "game/core/ui/UIManager.h"

namespace corvane::flow {
namespace {

struct BackHandler {
    Callback<bool()> take;
    BackLayer layer;
    std::uint64_t openedAt;
    Component* screen;
};

/// A screen whose state another covers hears no key, however late it opened.
bool IsCovered(const BackHandler& handler) {
    // Overlays, and handlers without a live screen object, never count as covered.
    if (handler.layer != BackLayer::Screen || !handler.screen || !handler.screen->Object())
        return false;
    const auto manager = handler.screen->GetComponentInParent<StateManager>();
    return manager && IsStateQueued(manager->State()) && !IsStateActive(manager->State());
}

std::vector<BackHandler> backHandlers;
int pauseHandlerCount = 0;

/// Offers the key to the handlers of a layer that opened after `since`, newest first.
bool Offer(BackLayer layer, std::uint64_t since) {
    // Works on a copy because a handler may open or close screens, which changes backHandlers
    // during the walk.
    const std::vector<BackHandler> handlers = backHandlers;
    return std::ranges::any_of(std::views::reverse(handlers), [&](const BackHandler& handler) {
        // take() comes last, so a handler is only called once the layer, age and cover checks have
        // let it through.
        return handler.layer == layer && handler.openedAt > since && !IsCovered(handler) &&
               handler.take();
    });
}

}  // namespace

REGISTER(BackButtonManager);

void BackButtonManager::AddSelfBackButtonHandler(Component* screen, Callback<bool()> handler,
                                                 BackLayer layer) {
    const std::uint64_t openedAt = NextInOpeningOrder();
    backHandlers.push_back({std::move(handler), layer, openedAt, screen});
    screen->UntilDisabled([openedAt] {
        // The opening number identifies the entry, since positions shift as other screens leave.
        std::erase_if(backHandlers, [&](const auto& other) { return other.openedAt == openedAt; });
    });
}

void BackButtonManager::AddSelfApplicationPauseHandler(Component* handler) {
    // A count, not a flag: with two handlers, pause stays held back until both are disabled.
    ++pauseHandlerCount;
    handler->UntilDisabled([] { --pauseHandlerCount; });
}

void BackButtonManager::Update() {
    if (Input::WasBackPressed()) OnBackButtonPressed();
}

void BackButtonManager::OnBackButtonPressed() {
    // Must come before the block check, because overlays hear the key even while interaction is
    // blocked.
    if (Offer(BackLayer::Overlay, 0)) return;
    if (BlockBackButton || ui::GameUIInteractionBlockManager::IsUiBlockerOn()) return;
    const auto machine = RunningFlow();
    const bool hasExclusive = static_cast<bool>(ui::UIManager::GlobalExclusiveUI());
    // If the top state opened at 7, a screen from 5 is passed over and one from 9 is asked. An
    // exclusive UI sets the bound to 0, so age rules out no screen.
    const auto since = machine && !hasExclusive ? machine->TopStateOpenedAt() : 0;
    // An exclusive UI uses up the key even when no screen took it.
    if (Offer(BackLayer::Screen, since) || hasExclusive) return;
    // In the listed scenes a press that no screen took ends here.
    if (std::ranges::count(backButtonDisableSceneName, Scenes::ActiveName()) == 0)
        Raise(kBackEvent);
}

void BackButtonManager::OnApplicationPause(bool) {
    // The argument is ignored, so pausing and resuming raise the same event.
    if (pauseHandlerCount == 0) Raise(applicationPausedEvent);
}

void BackButtonManager::OnApplicationFocus(bool) { Raise(applicationFocusEvent); }

}  // namespace corvane::flow
