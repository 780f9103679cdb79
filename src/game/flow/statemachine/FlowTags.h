#pragma once

// The tags of a flow file (see docs/flow.md). They are components, so that a flow file is an
// ordinary template and each of its states the template of that state's manager.

#include "engine/Engine.h"
#include "game/core/states/StateEvent.h"

namespace corvane::flow::tags {

/// The root of a flow file.
class Flow : public Component {
    COMPONENT(Flow, Component)
};

/// Declares the state named like its object.
class State : public Component {
    COMPONENT(State, Component, screen, scene, keep, reportsClick)

public:
    std::string screen;         ///< a template that is open while the state is entered
    std::string scene;          ///< the scene that holds the manager, if this element does not
    bool keep = false;          ///< the manager is made at start-up and never destroyed
    bool reportsClick = false;  ///< entering it is a "button_click" for analytics
};

/// A state with states inside it.
class Machine : public State {
    COMPONENT(Machine, State, start)

public:
    std::string start;  ///< entered when no `Entry` matches
};

/// A transition. Exactly one of the three targets is given.
class On : public Component {
    COMPONENT(On, Component, event, from, push, replace, Named("goto", goTo), back)

public:
    StateEvent event;
    /// State names separated by blanks; "*" is any state of the enclosing or root machine.
    /// Left out, it is the enclosing state.
    std::string from;
    std::string push;
    std::string replace;
    std::string goTo;
    bool back = false;  ///< the back key pops the target
};

/// Chooses the first state of the enclosing machine by the event that enters it.
class Entry : public Component {
    COMPONENT(Entry, Component, event, Named("goto", goTo))

public:
    StateEvent event;
    std::string goTo;
};

/// An event that a feature still to be built will handle. Until then it leads nowhere, and the
/// content check lets screens raise it.
class Later : public Component {
    COMPONENT(Later, Component, event, by)

public:
    StateEvent event;
    std::string by;  ///< the feature that will handle it
};

}  // namespace corvane::flow::tags
