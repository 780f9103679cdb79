/*
 * Runs the flow: builds the graph, passes state-machine events to the root machine and answers
 * questions about the entered states. `Awake` keeps a single instance, `Initialize` fills the
 * graph and enters the root, and from then on events and `Close` change the states. A raise made
 * for a covered state waits in `awaited`, tied to the visit it was made in, and goes out after a
 * change that makes the state active again. `changesUnderWay` holds it back while changes are
 * nested.
 */
#include "game/flow/statemachine/GlobalStateMachineStateManager.h"

#include <utility>

#include "game/core/states/OnTop.h"
#include "game/flow/statemachine/FlowTags.h"
#include "game/flow/statemachine/StateManagerRegister.h"

namespace corvane::flow {
namespace {

Ref<GlobalStateMachineStateManager> instance;

// Walks depth first, putting a machine's own entries right after it: a queue of A and machine M,
// with B inside M, gives A, M, B. The last entry is therefore the innermost state on top; the
// machine passed in isn't listed.
void Flatten(const StateSO* state, std::vector<QueuedStateData>& entries) {
    const auto* machine = dynamic_cast<const StateMachineStateSO*>(state);
    if (!machine) return;
    for (const QueuedStateData& entry : machine->Queue()) {
        entries.push_back(entry);
        Flatten(entry.state, entries);
    }
}

/// Offers a state's own raise, naming the state while it is offered.
void RaiseAs(const StateSO& state, const StateEvent& event) {
    const StateSO* before = std::exchange(StateMachineStateSO::RaisingState(), &state);
    Raise(EventName::FromContent(event));
    // Putting the earlier value back, rather than null, keeps the name right when raises nest.
    StateMachineStateSO::RaisingState() = before;
}

}  // namespace

REGISTER(GlobalStateMachineStateManager);

Ref<GlobalStateMachineStateManager> GlobalStateMachineStateManager::Instance() { return instance; }

void GlobalStateMachineStateManager::Awake() {
    if (instance) return Destroy(Object());
    instance = this;
    ServeRunningFlow(instance);
    DontDestroyOnLoad(this);
}

void GlobalStateMachineStateManager::Start() {
    // Skips a surplus copy, and a graph that an earlier call to `Initialize` has already filled.
    if (instance == this && !graph.Root()) Initialize(FlowGraph::ContentFiles());
}

void GlobalStateMachineStateManager::Initialize(const std::vector<FlowFile>& files) {
    graph = FlowGraph(files);
    // These problems are only logged, and the flow runs with what could be connected; a missing
    // root machine is what stops it.
    for (const auto& problem : graph.Problems()) {
        Log::Error("Flow", Format("{0}: {1}", problem.file, problem.reason));
    }
    if (!graph.Root()) throw ContentError("no flow file declares the machine 'Root'");
    StateManagerRegister::Instance()->Initialize(graph.Declarations());
    // The managers are registered and the handler is attached before the root is entered, so both
    // are in place for whatever entering it sets off.
    StateMachineEventSignal().Add(this, &GlobalStateMachineStateManager::OnStateMachineEvent);
    graph.Root()->Enter(startStateMachineEvent);
}

void GlobalStateMachineStateManager::OnStateMachineEvent(const StateEvent& event) {
    // If a state raises an event during the change, the inner call still finds the count above 0
    // and leaves the waiting raises to the outer one.
    ++changesUnderWay;
    const bool changed = graph.Root()->TryChangeStateOnEvent(event);
    --changesUnderWay;
    if (changed) {
        StateMachineStatesChangedSignal().Invoke();
        RaiseAwaited();
    } else {
        const StateSO* top = graph.Root()->GetLatestState();
        Log::Debug("Flow", Format("Event '{0}' leads nowhere from {1}", event,
                                  top ? top->Name() : "between two states"));
    }
}

std::string GlobalStateMachineStateManager::ScreenOf(std::string_view state) const {
    for (const Ref<tags::State>& declaration : graph.Declarations()) {
        if (declaration->Name() == state) return declaration->screen;
    }
    // Empty for an unknown state as well as for one declared without a screen.
    return {};
}

bool GlobalStateMachineStateManager::IsActive(std::string_view state) const {
    const StateSO* found = graph.Find(state);
    return found && found->IsActive();
}

bool GlobalStateMachineStateManager::Close(std::string_view state) {
    const StateSO* found = graph.Find(state);
    ++changesUnderWay;
    const bool closed = found && graph.Root()->TryClose(*found);
    --changesUnderWay;
    if (!closed) return false;
    StateMachineStatesChangedSignal().Invoke();
    RaiseAwaited();
    return true;
}

bool GlobalStateMachineStateManager::RaiseFor(std::string_view state, const StateEvent& event) {
    const StateSO* found = graph.Find(state);
    const auto visit = found ? VisitOf(*found) : std::nullopt;
    // False means the state is unknown or not entered. True means the event was raised or waits,
    // not that it led anywhere.
    if (!visit) return false;
    const bool waitsInLine =
        std::ranges::any_of(awaited, [&](const Awaited& other) { return other.state == found; });
    // The same way on asked again while the first ask still waits is one ask: taken twice, it
    // would open its state a second time as soon as the first closed.
    const bool isAskedAlready = std::ranges::any_of(awaited, [&](const Awaited& other) {
        return other.state == found && other.openedAt == *visit && other.event == event;
    });
    if (isAskedAlready) return true;
    // An active state still joins the line if an earlier raise of its own waits there, so its
    // events go out in the order they were asked.
    if (found->IsActive() && !waitsInLine) {
        RaiseAs(*found, event);
    } else {
        awaited.push_back({found, *visit, event});
        RaiseAwaited();
    }
    return true;
}

void GlobalStateMachineStateManager::RaiseAwaited() {
    // Only the outermost change raises, once the states it resumed have heard of it whole.
    if (changesUnderWay > 0) return;
    while (true) {
        std::erase_if(awaited, [&](const Awaited& waiting) {
            // A state that was left has no visit, and one entered anew has another time: a raise
            // from visit 5 is dropped when the state's visit is now 8.
            return VisitOf(*waiting.state) != waiting.openedAt;
        });
        const auto ready = std::ranges::find_if(
            awaited, [](const Awaited& waiting) { return waiting.state->IsActive(); });
        if (ready == awaited.end()) return;
        // Copied because the erase invalidates `ready`, and erased before raising so that a nested
        // call can't send the same entry again.
        const StateSO* state = ready->state;
        const StateEvent event = ready->event;
        awaited.erase(ready);
        RaiseAs(*state, event);
    }
}

std::optional<std::uint64_t> GlobalStateMachineStateManager::VisitOf(const StateSO& state) const {
    std::vector<QueuedStateData> entries;
    Flatten(graph.Root(), entries);
    const auto found = std::ranges::find(entries, &state, &QueuedStateData::state);
    if (found == entries.end()) return std::nullopt;
    return found->openedAt;
}

std::vector<std::string> GlobalStateMachineStateManager::StateStack() const {
    std::vector<QueuedStateData> entries;
    Flatten(graph.Root(), entries);
    std::vector<std::string> names;
    for (const QueuedStateData& entry : entries) names.push_back(entry.state->Name());
    return names;
}

std::uint64_t GlobalStateMachineStateManager::TopStateOpenedAt() const {
    std::vector<QueuedStateData> entries;
    Flatten(graph.Root(), entries);
    // 0 stands for no entered state.
    return entries.empty() ? 0 : entries.back().openedAt;
}

}  // namespace corvane::flow
