#pragma once

#include <map>
#include <string>

#include "game/core/states/StateManager.h"

namespace corvane::flow {

namespace tags {
class State;
}

/// Finds the manager of a state: a live one, a copy of the state's element in its flow file, or
/// one placed in the scene. Copies hang below this object, so they outlive scene loads.
class StateManagerRegister : public Component, public IStateManagers {
    COMPONENT(StateManagerRegister, Component)

public:
    static Ref<StateManagerRegister> Instance();

    /// Takes the states' declarations and makes the managers that are kept for the whole run.
    void Initialize(const std::vector<Ref<tags::State>>& declarations);

    Ref<StateManager> TryGetStateManager(const std::string& state);
    Ref<tags::State> DeclarationOf(const std::string& state) const;
    /// Destroys the manager if it was made for one visit. The next visit gets a new one, even in
    /// the same frame.
    void ExitStateManager(StateManager& manager);

    std::string ScreenOf(const std::string& state) const override;
    void ReportEntered(const std::string& state) override;
    void Exited(StateManager& manager) override { ExitStateManager(manager); }

private:
    void Awake() override;
    Ref<StateManager> MakeManager(const tags::State& declaration);

    std::map<std::string, Ref<tags::State>> stateToStateManagerPrefabMap;
    std::map<std::string, Ref<StateManager>> instantiatedStateManagerMap;
};

}  // namespace corvane::flow
