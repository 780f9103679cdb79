#pragma once

#include "game/core/Core.h"

namespace corvane::engine {
class Animator;
}  // namespace corvane::engine

namespace corvane::ui {

ENUM(PopupStatus, None, Showing, Shown, Hiding, Hidden);

/// A panel that is shown and hidden in place, with or without animation, and reports each step.
class BaseState : public Component {
    COMPONENT(BaseState, Component, Optional(animator), isForceOn, animationHideDelay)

public:
    void ShowPanel(bool showWithAnimation);
    void HidePanel(bool hideWithAnimation);
    PopupStatus Status() const { return status; }
    /// A panel may refuse to be opened, unless it is forced.
    virtual bool CanGoToState(bool /*forceGo*/) const { return true; }

    Event<> ShowEvent;
    Event<> OnShownEvent;
    Event<> HideEvent;
    Event<> OnHiddenEvent;

protected:
    Ref<Animator> animator;

private:
    Routine AnimateShow();
    Routine AnimateHide();
    void FinishShowing();
    void FinishHiding();

    bool isForceOn = false;  ///< the object stays active after hiding
    float animationHideDelay = 0;
    PopupStatus status = PopupStatus::None;
    RoutineHandle animating;
};

}  // namespace corvane::ui
