/*
 * Runs a state machine whose states may be machines themselves. Each machine keeps a queue of
 * entered states, the last being the top, and offers an event first to a machine on top, then to
 * the top state's transitions, then to its common ones, and finally to the pop rule. Enter, Pause,
 * Resume and Exit set a state's active flag and then tell its manager. Managers can raise further
 * events during these calls, so the queue is read again after them.
 */
#include "game/flow/public/StateSO.h"

#include <algorithm>

#include "engine/support/Boundary.h"
#include "game/core/states/OnTop.h"
#include "game/core/states/OpeningOrder.h"
#include "game/flow/statemachine/StateManagerRegister.h"

namespace corvane::flow {

// An event has one transition per table: the first one added stays and a second is refused.
bool TransitionTable::Add(EventStateData transition) {
    if (Find(transition.stateMachineEvent)) return false;
    eventStateDataList.push_back(std::move(transition));
    return true;
}

// The pointer leads into the vector, so it must not be held across an Add.
const EventStateData* TransitionTable::Find(const StateEvent& event) const {
    const auto found =
        std::ranges::find(eventStateDataList, event, &EventStateData::stateMachineEvent);
    return found == eventStateDataList.end() ? nullptr : &*found;
}

void StateSO::Enter(const StateEvent& event) {
    TellManager("Enter", true, [&](StateManager& manager) { manager.Enter(event); });
}

void StateSO::Pause() {
    TellManager("Pause", false, [](StateManager& manager) { manager.Pause(); });
}

void StateSO::Resume() {
    TellManager("Resume", true, [](StateManager& manager) { manager.Resume(); });
}

void StateSO::Exit() {
    TellManager("Exit", false, [](StateManager& manager) { manager.Exit(); });
}

void StateSO::TellManager(const char* step, bool active, const Action<StateManager&>& tell) {
    // Set before the manager is told, so events it raises meet the new value. It stays set even if
    // the manager throws or is not found.
    isActive = active;
    // A manager that throws must not leave the machine halfway through a change.
    Guard(Format("{0} of state {1}", step, name), [&] {
        const auto managers = StateManagerRegister::Instance();
        if (const auto manager = managers ? managers->TryGetStateManager(name) : nullptr) {
            tell(*manager);
        } else {
            Log::Info("Flow", Format("{0}. StateManager not found for {1}", step, name));
        }
    });
}

void StateMachineStateSO::Enter(const StateEvent& event) {
    queuedStateDataList.clear();
    // The queue is empty while the manager enters. The count makes TryChangeStateOnEvent turn down
    // an event raised now instead of entering the machine a second time.
    ++changesUnderWay;
    StateSO::Enter(event);
    --changesUnderWay;

    // An entry transition comes before a common one, and the default state is used only when
    // neither table has the event.
    const EventStateData* entry = entryTransitions.Find(event);
    if (!entry) entry = commonTransitions.Find(event);
    StateSO* target = entry ? entry->goToState : defaultGoToState;
    if (!target) {
        Log::Error("Flow", Format("State machine [{0}] cannot find entry state on event [{1}]",
                                  Name(), event));
    } else if (target == this) {
        Log::Error("Flow", "State machine infinite loop: fromState and goToState the same.");
    } else if (IsActive()) {
        // Reached only if the machine is still active, since its manager's Enter may have caused
        // it to be left. A default target has no entry and so does not pop on back.
        Push(*target, entry && entry->popOnBackButton, event);
    }
}

void StateMachineStateSO::Pause() {
    StateSO::Pause();
    // Only the top is told; the states beneath it keep the flag they have.
    if (StateSO* top = GetLatestState()) top->Pause();
}

void StateMachineStateSO::Resume() {
    StateSO::Resume();
    if (StateSO* top = GetLatestState()) top->Resume();
}

void StateMachineStateSO::Exit() {
    // The machine turns inactive before its states leave, so a TryClose called meanwhile resumes
    // nothing in it.
    StateSO::Exit();
    ExitStates(0);
}

bool StateMachineStateSO::TryChangeStateOnEvent(const StateEvent& event) {
    StateSO* top = GetLatestState();
    if (!top) {
        // Between two states the queue is empty too, and that must not restart the machine.
        if (changesUnderWay > 0) return false;
        Enter(event);
        return true;
    }
    auto* inner = dynamic_cast<StateMachineStateSO*>(top);
    // The inner machine goes first, so its transition hides one for the same event out here. If it
    // declines, the event is tried on this level.
    if (inner && inner->TryChangeStateOnEvent(event)) return true;

    const EventStateData* transition = top->transitions.Find(event);
    if (!transition) transition = commonTransitions.Find(event);
    if (!transition) return TryPop(event);
    Follow(*transition, event);
    return true;
}

bool StateMachineStateSO::TryClose(const StateSO& state) {
    const int index = GetIndexOfState(&state);
    if (index < 0) {
        // A copy, because closing a state runs managers that may change the queue during the
        // search.
        const std::vector queued = queuedStateDataList;
        return std::ranges::any_of(queued, [&](const QueuedStateData& entry) {
            auto* inner = dynamic_cast<StateMachineStateSO*>(entry.state);
            return inner && inner->TryClose(state);
        });
    }
    // The bottom state cannot be closed, as that would leave the machine empty.
    if (index == 0) return false;
    // Noted before the exit changes the top. With Map, Shop and Info queued, closing Info resumes
    // Shop, while closing Shop leaves Info on top and resumes nothing.
    const bool isTop = &state == GetLatestState();
    ++changesUnderWay;
    ExitEntry(queuedStateDataList[index]);
    --changesUnderWay;
    // Beneath others, the state below stays paused until they close in turn.
    if (StateSO* top = GetLatestState(); isTop && IsActive() && top && !top->IsActive()) {
        top->Resume();
    }
    return true;
}

// One pointer shared by all machines, handed out by reference so that it can be set. Follow reads
// null as a raise that speaks for no state.
const StateSO*& StateMachineStateSO::RaisingState() {
    static const StateSO* raising = nullptr;
    return raising;
}

StateSO* StateMachineStateSO::GetLatestState() const {
    return queuedStateDataList.empty() ? nullptr : queuedStateDataList.back().state;
}

void StateMachineStateSO::Follow(const EventStateData& transition, const StateEvent& event) {
    StateSO* target = transition.goToState;
    // A state is queued once at most, so going to one that is already there means going back to
    // it.
    if (const int index = GetIndexOfState(target); index >= 0) {
        const bool isTop = target == GetLatestState();
        // Only a state's own raise goes back down to a state beneath it. A raise that speaks for
        // no state never takes down what covers the target, which the target did not open (a
        // store opened by a link): the target is entered already, and shows once they close.
        if (!isTop && !RaisingState()) return;
        // With Map, Shop and Info queued and Map as target, the index is 0: Info exits, then Shop,
        // and Map is left on top.
        ExitStates(index + 1);
        // A target that was on top already is told to resume even if active. One that was beneath
        // is skipped if an event on the way out has resumed it, or if something else is now on
        // top.
        if (target == GetLatestState() && (isTop || !target->IsActive())) target->Resume();
        return;
    }
    // With Map and Shop queued and Info as target, the first case gives Map, Info; the second
    // gives Map, Shop, Info with Shop paused; the last gives Info alone.
    if (transition.transition) {
        ExitStates(queuedStateDataList.size() - 1);
    } else if (transition.stackState) {
        GetLatestState()->Pause();
    } else {
        ExitStates(0);
    }
    // An event raised on the way out may have opened or resumed something.
    if (StateSO* top = GetLatestState(); top && top != target && top->IsActive()) top->Pause();
    // Looked up again, because an event raised during the exits may have entered the target
    // already.
    if (GetIndexOfState(target) < 0) Push(*target, transition.popOnBackButton, event);
}

void StateMachineStateSO::Push(StateSO& state, bool popOnBackButton, const StateEvent& event) {
    // Queued before it is entered, so an event raised by its manager's Enter finds this state on
    // top.
    queuedStateDataList.push_back({&state, popOnBackButton, NextInOpeningOrder()});
    state.Enter(event);
}

bool StateMachineStateSO::TryPop(const StateEvent& event) {
    const bool pops =
        event == kPopEvent || (event == kBackEvent && queuedStateDataList.back().popOnBackButton);
    // The bottom state is not popped. In a nested machine the false answer lets the outer one try
    // the event, which may take the whole inner machine off.
    if (!pops || queuedStateDataList.size() < 2) return false;
    ExitStates(queuedStateDataList.size() - 1);
    if (StateSO* top = GetLatestState(); top && !top->IsActive()) top->Resume();
    return true;
}

void StateMachineStateSO::ExitStates(std::size_t fromIndex) {
    // Copied from the top down, leaving out the lowest fromIndex entries: with three queued and
    // fromIndex 1, the third leaves, then the second. The copy is needed because each exit changes
    // the queue.
    const std::vector leaving(queuedStateDataList.rbegin(), queuedStateDataList.rend() - fromIndex);
    ++changesUnderWay;
    for (const QueuedStateData& entry : leaving) ExitEntry(entry);
    --changesUnderWay;
}

void StateMachineStateSO::ExitEntry(const QueuedStateData& entry) {
    // Both values are copied first, since TryClose passes a reference into the queue and the erase
    // below would change what it refers to.
    const std::uint64_t openedAt = entry.openedAt;
    StateSO* state = entry.state;
    const auto isEntry = [&](const auto& other) { return other.openedAt == openedAt; };
    // Matched by opening number, not by state, so a state that was left and opened anew meanwhile
    // is not taken for the old entry. It is erased before Exit, and an entry that is already gone
    // is not exited twice.
    if (std::erase_if(queuedStateDataList, isEntry) > 0) state->Exit();
}

int StateMachineStateSO::GetIndexOfState(const StateSO* state) const {
    const auto found = std::ranges::find(queuedStateDataList, state, &QueuedStateData::state);
    return found == queuedStateDataList.end() ? -1 : found - queuedStateDataList.begin();
}

}  // namespace corvane::flow
