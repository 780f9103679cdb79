#pragma once

#include "game/core/states/StateEvent.h"

// What acts on whatever state is on top, for the flow's own parts alone: the back key, the flow's
// rules, the launch's way in. The build's layer check refuses this header anywhere else, so a
// feature cannot name any of it however it spells it; a feature raises and closes for a state.

namespace corvane::flow {

/// Closes the top state.
inline const Event kPopEvent{"Pop"};

/// The state-machine channel. The root machine listens to it.
engine::Event<const StateEvent&>& StateMachineEventSignal();

/// Offers an event to the state machine as it stands; the change is complete when this returns.
/// An empty name raises nothing.
void Raise(EventName event);
/// Closes whatever is on top.
inline void Pop() { Raise(kPopEvent); }

/// Closes the state of this name wherever it stands, and only if it is entered.
bool CloseState(std::string_view state);
/// Raises the event for the state of this name, as `Raise(state, event)` does; `kPopEvent` closes
/// it.
bool RaiseForState(std::string_view state, EventName event);

}  // namespace corvane::flow
