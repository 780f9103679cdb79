/*
 * Moves a panel between shown and hidden, raising one event as the change begins and another as it
 * ends. With animation, a routine waits and then finishes the change; without it, the finish comes
 * at once. Both directions share one routine handle, so a show stops a hide under way, and a hide
 * stops a show.
 */
#include "game/ui/entities/BaseState.h"

#include "engine/animation/Animator.h"

namespace corvane::ui {
namespace {

constexpr float kSecondsBeforeShow = 1;
constexpr float kSecondsAfterShow = 0.1f;
constexpr char kShowTrigger[] = "Show";
constexpr char kHideTrigger[] = "Hide";

}  // namespace

REGISTER(BaseState);

void BaseState::ShowPanel(bool showWithAnimation) {
    if (status == PopupStatus::Showing) return;
    // A panel already shown raises only `OnShownEvent` again, so a caller that waits for it still
    // gets its answer.
    if (status == PopupStatus::Shown) return FinishShowing();
    animating.Stop();
    SetActive(true);
    ShowEvent.Invoke();
    status = PopupStatus::Showing;
    if (!showWithAnimation) return FinishShowing();
    animating = StartRoutine(AnimateShow());
}

void BaseState::HidePanel(bool hideWithAnimation) {
    if (status == PopupStatus::Hiding) {
        status = PopupStatus::Hidden;
        return;
    }
    if (status == PopupStatus::Hidden) return FinishHiding();
    animating.Stop();
    HideEvent.Invoke();
    status = PopupStatus::Hiding;
    // With no trigger or state to play, or an inactive object, there is nothing to wait for.
    const bool canAnimate =
        animator && Object()->IsActive() &&
        (animator->HasTrigger(kHideTrigger) || animator->HasState(kHideTrigger));
    if (!hideWithAnimation || !canAnimate) return FinishHiding();
    animating = StartRoutine(AnimateHide());
}

Routine BaseState::AnimateShow() {
    co_await Seconds(kSecondsBeforeShow);
    if (animator) {
        animator->SetTrigger(kShowTrigger);
        co_await Seconds(kSecondsAfterShow);
    }
    FinishShowing();
}

Routine BaseState::AnimateHide() {
    animator->SetTrigger(kHideTrigger);
    co_await Seconds(animator->CurrentClipLength() + animationHideDelay);
    FinishHiding();
}

void BaseState::FinishShowing() {
    // The status changes after the listeners have run, so during a show they still read `Showing`.
    OnShownEvent.Invoke();
    status = PopupStatus::Shown;
}

void BaseState::FinishHiding() {
    OnHiddenEvent.Invoke();
    status = PopupStatus::Hidden;
    SetActive(isForceOn);
}

}  // namespace corvane::ui
