#pragma once

#include "engine/animation/Animator.h"
#include "game/core/Core.h"

namespace corvane::ui {

/// Opens and closes a screen. A state's screen gets one by itself, so derive from this only to
/// fill the screen in `SetData` or to change how it comes and goes.
class ScreenUIController : public Component {
    COMPONENT(ScreenUIController, Component, exitTrigger, closeDelay, playsSounds)

public:
    /// Called before `Show`.
    virtual void SetData() {}
    virtual void Show();
    /// Goes deaf at once, lets every animator on it that knows `exitTrigger` play that, then
    /// destroys or deactivates the screen. One that is to be destroyed outlives its parent for that
    /// long.
    virtual void Close(bool destroy);
    bool IsClosing() const { return closing.IsRunning(); }

protected:
    std::string exitTrigger = "Hide";
    float closeDelay = 0;  ///< real seconds that the exit takes at least
    bool playsSounds = true;

private:
    Routine ClosePanel(bool destroy);
    void SetTakesInput(bool takesInput);
    std::vector<Ref<Animator>> AnimatorsWithExit() const;

    RoutineHandle closing;
};

}  // namespace corvane::ui
