#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/states/StateEvent.h"

namespace corvane::flow {

/// A copy of a state of the game's flow as it stands, for the developers' tools to read.
struct StateView {
    std::string name;
    bool isActive = false;
    bool isMachine = false;
    std::vector<StateView> queue;          ///< a machine's entered states, oldest first
    std::vector<StateEvent> events;        ///< of the transitions out of this state, in order
    std::vector<StateEvent> commonEvents;  ///< a machine's: those that lead out of any state
};

/// The root machine and all that is entered in it; none before the flow has started.
std::optional<StateView> ReadStateMachine();

}  // namespace corvane::flow
