#pragma once

#include "game/flow/public/FlowGraph.h"

namespace corvane::flow {

/// Owns the root machine and feeds it every event raised on the state-machine channel. It needs
/// a `StateManagerRegister`.
class GlobalStateMachineStateManager : public Component {
    COMPONENT(GlobalStateMachineStateManager, Component, startStateMachineEvent)

public:
    static Ref<GlobalStateMachineStateManager> Instance();

    /// Enters the root machine of these files. On its first frame it does so with the content's.
    void Initialize(const std::vector<FlowFile>& files);

    const FlowGraph& Graph() const { return graph; }
    /// The names of the entered states, bottom first; a machine comes before its own states.
    std::vector<std::string> StateStack() const;
    /// When the top state was entered, by `NextInOpeningOrder`.
    std::uint64_t TopStateOpenedAt() const;

private:
    void Awake() override;
    void Start() override;
    void OnStateMachineEvent(const StateEvent& event);

    StateEvent startStateMachineEvent = "Start";
    FlowGraph graph;
};

}  // namespace corvane::flow
