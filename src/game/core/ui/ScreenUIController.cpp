/*
 * Runs the opening and closing of a screen. Show activates it and lets it take input; Close either
 * hides it right away or cuts off input and starts ClosePanel, which sets off the exit animations
 * and waits for them. While that routine runs, IsClosing is true and further calls to Close are
 * ignored.
 */
#include "game/core/ui/ScreenUIController.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "game/core/states/BackButtonManager.h"
#include "game/core/ui/SoundSignals.h"

namespace corvane::ui {
namespace {
/// No exit clip may leave a dead screen standing, whatever happens to the time scale.
constexpr double kLongestExit = 3;
}  // namespace

REGISTER(ScreenUIController);

void ScreenUIController::Show() {
    // Reopened midway through a close, the screen goes inactive first, so that the activation
    // below is a real change.
    if (IsClosing()) SetActive(false);
    if (playsSounds) PlaySound(UISoundID::UiOpen);
    SetTakesInput(true);
    SetActive(true);
}

void ScreenUIController::Close(bool destroy) {
    if (IsClosing()) return;
    if (playsSounds && Object()->IsActive()) PlaySound(UISoundID::UiClose);
    // An inactive screen, or one with neither an exit animation nor a delay, has nothing to wait
    // for.
    if (!Object()->IsActive() || (AnimatorsWithExit().empty() && closeDelay <= 0)) {
        SetActive(false);
        if (destroy) Destroy(Object());
        return;
    }
    SetTakesInput(false);
    if (destroy) DontDestroyOnLoad(this);
    closing = StartRoutine(ClosePanel(destroy));
}

Routine ScreenUIController::ClosePanel(bool destroy) {
    const double start = Clock::RealTime();
    std::vector<Playback> exits;
    for (const auto& animator : AnimatorsWithExit())
        exits.push_back(animator->SetTrigger(exitTrigger));
    // `closeDelay` is a minimum, and the cap applies to the animations alone. With a delay of 0.5
    // and exits done at 0.2, the wait ends at 0.5; with an exit that never finishes, it ends just
    // after 3.
    co_await Until([&] {
        const double elapsed = Clock::RealTime() - start;
        return elapsed >= closeDelay &&
               (std::ranges::all_of(exits, &Playback::IsDone) || elapsed > kLongestExit);
    });
    if (destroy) Destroy(Object());
    SetActive(false);
}

std::vector<Ref<Animator>> ScreenUIController::AnimatorsWithExit() const {
    auto animators = GetComponentsInChildren<Animator>();
    std::erase_if(animators, [this](const auto& animator) {
        return !animator->HasTrigger(exitTrigger) && !animator->HasState(exitTrigger);
    });
    return animators;
}

void ScreenUIController::SetTakesInput(bool takesInput) {
    const auto group = Object()->GetOrAddComponent<CanvasGroup>();
    group->interactable = takesInput;
    group->blocksRaycasts = takesInput;
}

}  // namespace corvane::ui
