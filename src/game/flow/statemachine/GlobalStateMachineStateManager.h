#pragma once

#include <optional>

#include "game/core/states/RunningFlow.h"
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
    bool RaiseFor(std::string_view state, const StateEvent& event) override;
    std::string ScreenOf(std::string_view state) const override;

private:
    /// An event raised for a state while another covered it.
    struct Awaited {
        const StateSO* state;
        std::uint64_t openedAt;
        StateEvent event;
    };

    /// Raises what waits for a state that is active again, once a change is complete; drops what
    /// waited for a visit that has ended.
    void RaiseAwaited();
    /// When this visit of the state began, while it is entered.
    std::optional<std::uint64_t> VisitOf(const StateSO& state) const;

    void Awake() override;
    void Start() override;
    void OnStateMachineEvent(const StateEvent& event);

    StateEvent startStateMachineEvent = "Start";
    FlowGraph graph;
    std::vector<Awaited> awaited;
    int changesUnderWay = 0;
};

}  // namespace corvane::flow
