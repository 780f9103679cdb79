/*
 * Shows a panel and closes it again, at once or after an exit clip and a delay. Close stops input
 * and starts ClosePanel, which waits and then hides or destroys the object. While that runs, a
 * second Close and the back key are ignored, but Show may still bring the panel back.
 */
#include "game/ui/screens/ScreenUIController.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Canvas.h"
#include "game/flow/back/BackButtonManager.h"

namespace corvane::ui {
namespace {
/// No exit clip may leave a dead screen standing, whatever happens to the time scale.
constexpr double kLongestExit = 3;
}  // namespace

REGISTER(ScreenUIController);

void ScreenUIController::Show() {
    // A panel caught halfway through closing is switched off first, so that it comes back through
    // a fresh activation.
    if (IsClosing()) SetActive(false);
    SetTakesInput(true);
    SetActive(true);
}

void ScreenUIController::Close(bool destroy) {
    if (IsClosing()) return;
    if (!Object()->IsActive() || (!HasExitClip() && closeDelay <= 0)) {
        SetActive(false);
        if (destroy) Destroy(Object());
        return;
    }
    SetTakesInput(false);
    // The object must outlive a scene change, or its exit would be cut short.
    if (destroy) DontDestroyOnLoad(this);
    closing = StartRoutine(ClosePanel(destroy));
}

Routine ScreenUIController::ClosePanel(bool destroy) {
    const double start = Clock::RealTime();
    const Playback exit = HasExitClip() ? animator->SetTrigger(exitTrigger) : Playback{};
    co_await Until([&] {
        const double elapsed = Clock::RealTime() - start;
        // Both halves must hold: with a closeDelay of 0.5 a stuck clip is given up just after 3
        // seconds, while a closeDelay of 5 still waits the full 5.
        return elapsed >= closeDelay && (exit.IsDone() || elapsed > kLongestExit);
    });
    if (destroy) Destroy(Object());
    SetActive(false);
}

bool ScreenUIController::HasExitClip() const {
    return animator && (animator->HasTrigger(exitTrigger) || animator->HasState(exitTrigger));
}

void ScreenUIController::SetTakesInput(bool takesInput) {
    const auto group = Object()->GetOrAddComponent<CanvasGroup>();
    group->interactable = takesInput;
    group->blocksRaycasts = takesInput;
}

void ScreenUIController::HandleBackKey(Action<> handler) {
    const auto takeKey = [this, handler] {
        // False leaves the key unhandled here, so the handler cannot run again during the exit.
        if (IsClosing()) return false;
        handler();
        return true;
    };
    flow::BackButtonManager::AddSelfBackButtonHandler(this, {this, takeKey});
}

}  // namespace corvane::ui
