/*
 * Copies the state machine into a tree of views, starting at the root and going down through the
 * queue of each machine. A reader sees which states are entered and which events they answer
 * without touching the graph.
 */
#include "game/flow/public/StateMachineView.h"

#include "game/flow/statemachine/GlobalStateMachineStateManager.h"

namespace corvane::flow {
namespace {

std::vector<StateEvent> EventsOf(const TransitionTable& table) {
    std::vector<StateEvent> events;
    for (const EventStateData& transition : table.Entries())
        events.push_back(transition.stateMachineEvent);
    return events;
}

StateView ViewOf(const StateSO& state) {
    StateView view{
        .name = state.Name(), .isActive = state.IsActive(), .events = EventsOf(state.transitions)};
    if (const auto* machine = dynamic_cast<const StateMachineStateSO*>(&state)) {
        view.isMachine = true;
        view.commonEvents = EventsOf(machine->commonTransitions);
        // The order of the queue is kept, so the last view is the state on top.
        for (const QueuedStateData& entry : machine->Queue())
            view.queue.push_back(ViewOf(*entry.state));
    }
    return view;
}

}  // namespace

// No value means there is no machine or no root; a root with nothing entered gives a view with an
// empty queue.
std::optional<StateView> ReadStateMachine() {
    const auto global = GlobalStateMachineStateManager::Instance();
    const StateMachineStateSO* root = global ? global->Graph().Root() : nullptr;
    if (!root) return std::nullopt;
    return ViewOf(*root);
}

}  // namespace corvane::flow
