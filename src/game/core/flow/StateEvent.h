#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Callback.h"

namespace corvane::flow {

/// A request to change screens. An event is only its name: it exists once a flow file uses it.
using StateEvent = std::string;

/// Closes the top state.
inline constexpr char kPopEvent[] = "Pop";
/// The back key, when no open screen took it.
inline constexpr char kBackEvent[] = "Back";
/// From anywhere: loads the world map's scene and goes on to a due tutorial or the map itself.
inline constexpr char kPreGameEvent[] = "GoToPreGame";
/// From anywhere within the world map's scene: closes everything above the map.
inline constexpr char kWorldMapEvent[] = "GoToWorldMap";

/// The state-machine channel. The root machine listens to it; others may too.
engine::Event<const StateEvent&>& StateMachineEventSignal();
/// Raised after an event has changed the machine.
engine::Event<>& StateMachineStatesChangedSignal();

/// Offers an event to the state machine; the change is complete when this returns.
/// An empty name raises nothing.
void Raise(StateEvent event);
inline void Pop() { Raise(kPopEvent); }
/// Raises the first of these that some flow file knows: the way past an optional screen.
void RaiseFirstKnown(const std::vector<StateEvent>& events);

/// True if some flow file has a transition for the event.
bool IsKnownEvent(std::string_view event);
/// True if the state is the top of its machine and not paused.
bool IsStateActive(std::string_view state);
/// True if the state is entered, even with others stacked over it.
bool IsStateQueued(std::string_view state);

}  // namespace corvane::flow
