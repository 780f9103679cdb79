#pragma once

#include <string>
#include <vector>

#include "game/flow/public/StateMachineView.h"

namespace corvane::debug {

/// One entered state, as the overlay lists it.
struct QueuedState {
    std::string name;
    bool isMachine = false;
    bool isActive = false;
};

/// What the flow stands on now: the entered states from the deepest current one down to the root
/// machine, and the events that the current states would take.
class StateMachineDebug {
public:
    /// Reads the game's flow again. False, with the error logged, when a machine on the way has
    /// no state entered: the lists then hold what was read before it.
    bool UpdatePossibleStateMachineEvents();
    bool UpdatePossibleStateMachineEvents(const flow::StateView& root);

    /// The deepest current state; empty before the first reading.
    std::string CurrentState() const;
    /// The names of `queuedStatesList`, one a line.
    std::string GetOpenStateMachineStackState() const;

    std::vector<QueuedState> queuedStatesList;         ///< the deepest first, the root machine last
    std::vector<flow::StateEvent> possibleEventsList;  ///< no repeats, the pop event first

private:
    void AddEvents(const std::vector<flow::StateEvent>& events);
};

}  // namespace corvane::debug
