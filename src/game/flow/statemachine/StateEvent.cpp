/*
 * Passes named flow events to the listeners of one shared signal and answers questions about the
 * global state machine. Raising needs no machine, while the queries fetch it on each call and
 * answer false when there is none.
 */
#include "game/core/flow/StateEvent.h"

#include <algorithm>

#include "game/flow/statemachine/GlobalStateMachineStateManager.h"

namespace corvane::flow {

Event<const StateEvent&>& StateMachineEventSignal() {
    // Built on first use, so code that runs during static initialization can already subscribe.
    static Event<const StateEvent&> signal;
    return signal;
}

Event<>& StateMachineStatesChangedSignal() {
    static Event<> signal;
    return signal;
}

void Raise(StateEvent event) {
    if (!event.empty()) StateMachineEventSignal().Invoke(event);
}

// Raises at most one event, the first in list order that the machine's graph has.
void RaiseFirstKnown(const std::vector<StateEvent>& events) {
    const auto known = std::ranges::find_if(events, IsKnownEvent);
    if (known != events.end()) Raise(*known);
}

bool IsKnownEvent(std::string_view event) {
    const auto global = GlobalStateMachineStateManager::Instance();
    return global && global->Graph().HasEvent(event);
}

bool IsStateActive(std::string_view state) {
    const auto global = GlobalStateMachineStateManager::Instance();
    const StateSO* found = global ? global->Graph().Find(state) : nullptr;
    return found && found->IsActive();
}

bool IsStateQueued(std::string_view state) {
    const auto global = GlobalStateMachineStateManager::Instance();
    return global && std::ranges::count(global->StateStack(), state) > 0;
}

}  // namespace corvane::flow
