/*
 * Walks a snapshot of the flow from the root machine down through the last entry of each queue
 * until it meets a state that is no machine. On the way it lists the entered states, and
 * afterwards it gathers the events of the machines it passed. Each reading rebuilds both lists,
 * and the text getters only format what the last one left.
 */
#include "game/debug/overlay/StateMachineDebug.h"

#include <algorithm>

#include "engine/support/Log.h"

namespace corvane::debug {

bool StateMachineDebug::UpdatePossibleStateMachineEvents() {
    const auto root = flow::ReadStateMachine();
    if (!root) {
        queuedStatesList.clear();
        possibleEventsList.clear();
        return false;
    }
    return UpdatePossibleStateMachineEvents(*root);
}

bool StateMachineDebug::UpdatePossibleStateMachineEvents(const flow::StateView& root) {
    queuedStatesList.clear();
    possibleEventsList = {"Pop"};
    // Only the machines on the way down to the current state take events: a paused machine's
    // own states are not current.
    std::vector<const flow::StateView*> walked;
    const flow::StateView* current = &root;
    queuedStatesList.insert(queuedStatesList.begin(), {root.name, true, root.isActive});
    while (current->isMachine) {
        // The events are gathered after the walk, so on this way out `possibleEventsList` holds
        // nothing but "Pop".
        if (current->queue.empty()) {
            engine::Log::Error("StateMachine", "State machine has no queued states.");
            return false;
        }
        // Each entry goes to the front: a root queue of A, B gives B, A, root.
        for (const flow::StateView& entry : current->queue) {
            queuedStatesList.insert(queuedStatesList.begin(),
                                    {entry.name, entry.isMachine, entry.isActive});
        }
        walked.insert(walked.begin(), current);
        current = &current->queue.back();
    }
    for (const flow::StateView* machine : walked) {
        // The deepest machine comes first, and its current state's events stand before its common
        // ones.
        AddEvents(machine->queue.back().events);
        AddEvents(machine->commonEvents);
    }
    return true;
}

void StateMachineDebug::AddEvents(const std::vector<flow::StateEvent>& events) {
    for (const flow::StateEvent& event : events) {
        if (std::ranges::find(possibleEventsList, event) == possibleEventsList.end())
            possibleEventsList.push_back(event);
    }
}

std::string StateMachineDebug::CurrentState() const {
    return queuedStatesList.empty() ? "" : queuedStatesList.front().name;
}

std::string StateMachineDebug::GetOpenStateMachineStackState() const {
    std::string text;
    for (const QueuedState& state : queuedStatesList) text += state.name + "\n";
    return text;
}

}  // namespace corvane::debug
