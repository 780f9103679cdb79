#include "game/flow/statemachine/GlobalStateMachineStateManager.h"

#include "game/flow/statemachine/StateManagerRegister.h"

namespace corvane::flow {
namespace {

Ref<GlobalStateMachineStateManager> instance;

void Flatten(const StateSO* state, std::vector<QueuedStateData>& entries) {
    const auto* machine = dynamic_cast<const StateMachineStateSO*>(state);
    if (!machine) return;
    for (const QueuedStateData& entry : machine->Queue()) {
        entries.push_back(entry);
        Flatten(entry.state, entries);
    }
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
    if (instance == this && !graph.Root()) Initialize(FlowGraph::ContentFiles());
}

void GlobalStateMachineStateManager::Initialize(const std::vector<FlowFile>& files) {
    graph = FlowGraph(files);
    for (const auto& problem : graph.Problems()) {
        Log::Error("Flow", Format("{0}: {1}", problem.file, problem.reason));
    }
    if (!graph.Root()) throw ContentError("no flow file declares the machine 'Root'");
    StateManagerRegister::Instance()->Initialize(graph.Declarations());
    StateMachineEventSignal().Add(this, &GlobalStateMachineStateManager::OnStateMachineEvent);
    graph.Root()->Enter(startStateMachineEvent);
}

void GlobalStateMachineStateManager::OnStateMachineEvent(const StateEvent& event) {
    if (graph.Root()->TryChangeStateOnEvent(event)) {
        StateMachineStatesChangedSignal().Invoke();
    } else {
        const StateSO* top = graph.Root()->GetLatestState();
        Log::Debug("Flow", Format("Event '{0}' leads nowhere from {1}", event,
                                  top ? top->Name() : "between two states"));
    }
}

bool GlobalStateMachineStateManager::IsActive(std::string_view state) const {
    const StateSO* found = graph.Find(state);
    return found && found->IsActive();
}

bool GlobalStateMachineStateManager::Close(std::string_view state) {
    const StateSO* found = graph.Find(state);
    if (!found || !graph.Root()->TryClose(*found)) return false;
    StateMachineStatesChangedSignal().Invoke();
    return true;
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
    return entries.empty() ? 0 : entries.back().openedAt;
}

}  // namespace corvane::flow
