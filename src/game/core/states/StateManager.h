#pragma once

#include "engine/Engine.h"
#include "game/core/states/StateEvent.h"

namespace corvane::ui {
class ScreenUIController;
}

namespace corvane::flow {

/// The behaviour of one state. By itself it keeps the state's `screen` open from `Enter` to
/// `Exit`. Overrides call the base operation.
class StateManager : public Component {
    COMPONENT(StateManager, Component, state)

public:
    /// The state served: by default, the one named like this object.
    const std::string& State() const { return state.empty() ? Name() : state; }

    virtual void Enter(const StateEvent& event);
    virtual void Pause();
    virtual void Resume();
    /// Also ends a manager that was made for this visit, at the end of the frame.
    virtual void Exit();

    /// Closes this manager's own state, wherever it stands and only while it is entered: never
    /// one that has opened over it meanwhile.
    void Close() const;
    /// Raises an event for this state's own way on: at once while it is the top of its machine
    /// and not paused, else as soon as what covers it has closed; dropped if this visit ends first.
    /// It never reaches the state on top.
    void Raise(EventName event) const;

protected:
    /// Opens a screen template below this manager (`SetData`, then `Show`), in place of the last.
    Ref<ui::ScreenUIController> OpenScreen(std::string_view screenTemplate);
    void CloseScreen();

    /// The open screen's component of this type, or empty.
    template <class T>
    Ref<T> Screen() const {
        return screenObject ? screenObject->GetComponentInChildren<T>(true) : nullptr;
    }

private:
    std::string state;
    Ref<GameObject> screenObject;
};

/// Where the managers of the states are kept. The flow's register of them answers once it wakes;
/// before that, a state opens no screen of its declaration and its manager outlives its visit.
class IStateManagers {
public:
    virtual ~IStateManagers() = default;

    /// The screen template that the state's declaration opens, or none.
    virtual std::string ScreenOf(const std::string& state) const = 0;
    /// Reports the entering of the state as a tap, where its declaration asks for that.
    virtual void ReportEntered(const std::string& state) = 0;
    /// Ends the manager if it was made for one visit.
    virtual void Exited(StateManager& manager) = 0;
};

/// True while the screen of a state that has been left still plays its way out. What follows such
/// a state by itself (the map's chain of popups) waits for this to end.
bool IsAStateClosing();

/// The register that answers now, or none.
Ref<IStateManagers> StateManagers();
/// Lets this register answer from now on, in place of any before it.
void ServeStateManagers(Ref<IStateManagers> managers);

}  // namespace corvane::flow
