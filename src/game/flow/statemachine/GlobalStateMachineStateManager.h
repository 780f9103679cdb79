#pragma once

#include "game/core/flow/RunningFlow.h"
#include "game/flow/public/FlowGraph.h"

namespace corvane::flow {

/// Owns the root machine and feeds it every event raised on the state-machine channel. It needs
/// a `StateManagerRegister`.
class GlobalStateMachineStateManager : public Component, public IRunningFlow {
    COMPONENT(GlobalStateMachineStateManager, Component, startStateMachineEvent)

public:
    static Ref<GlobalStateMachineStateManager> Instance();

    /// Enters the root machine of these files. On its first frame it does so with the content's.
    void Initialize(const std::vector<FlowFile>& files);

    const FlowGraph& Graph() const { return graph; }
    bool HasEvent(std::string_view event) const override { return graph.HasEvent(event); }
    bool IsActive(std::string_view state) const override;
    std::vector<std::string> StateStack() const override;
    std::uint64_t TopStateOpenedAt() const override;
    bool Close(std::string_view state) override;

private:
    void Awake() override;
    void Start() override;
    void OnStateMachineEvent(const StateEvent& event);

    StateEvent startStateMachineEvent = "Start";
    FlowGraph graph;
};

}  // namespace corvane::flow
