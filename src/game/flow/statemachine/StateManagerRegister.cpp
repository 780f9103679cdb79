/*
 * Finds the manager for a state name, making it from the state's declaration when it is first
 * needed. Initialize has to store the declarations first; until then only managers placed in a
 * scene can be found. Managers marked keep stay for later visits, and the others are destroyed
 * when their state exits.
 */
#include "game/flow/statemachine/StateManagerRegister.h"

#include "engine/support/Boundary.h"
#include "game/analytics/public/ZAVEventsManager.h"
#include "game/flow/statemachine/FlowTags.h"

namespace corvane::flow {
namespace {
Ref<StateManagerRegister> instance;
}

REGISTER(StateManagerRegister);

Ref<StateManagerRegister> StateManagerRegister::Instance() { return instance; }

void StateManagerRegister::Awake() {
    // The first register to wake stays the instance; a later one changes nothing.
    if (instance) return;
    instance = this;
    ServeStateManagers(instance);
}

std::string StateManagerRegister::ScreenOf(const std::string& state) const {
    const auto declaration = DeclarationOf(state);
    return declaration ? declaration->screen : std::string();
}

void StateManagerRegister::ReportEntered(const std::string& state) {
    const auto declaration = DeclarationOf(state);
    if (declaration && declaration->reportsClick)
        analytics::ZAVEventsManager::TriggerZAVButtonClickAnalytics(state);
}

void StateManagerRegister::Initialize(const std::vector<Ref<tags::State>>& declarations) {
    // All names are stored before any manager is made, because TryGetStateManager looks them up.
    // Of two declarations with one name, the last stays.
    for (const auto& state : declarations) stateToStateManagerPrefabMap[state->Name()] = state;
    for (const auto& state : declarations) {
        if (state->keep) Guard(state->Name(), [&] { TryGetStateManager(state->Name()); });
    }
}

Ref<StateManager> StateManagerRegister::TryGetStateManager(const std::string& state) {
    const auto declaration = DeclarationOf(state);
    if (declaration && declaration->scene.empty()) {
        // A missing entry and one emptied by ExitStateManager both read as null here, so both lead
        // to a new manager.
        Ref<StateManager>& manager = instantiatedStateManagerMap[state];
        if (!manager) manager = MakeManager(*declaration);
        return manager;
    }
    // States that are undeclared or name a scene are searched for on each call, and the result is
    // not stored.
    for (const auto& manager : FindObjectsOfType<StateManager>()) {
        if (manager->State() == state) return manager;
    }
    return nullptr;
}

Ref<tags::State> StateManagerRegister::DeclarationOf(const std::string& state) const {
    const auto found = stateToStateManagerPrefabMap.find(state);
    return found == stateToStateManagerPrefabMap.end() ? nullptr : found->second;
}

void StateManagerRegister::ExitStateManager(StateManager& manager) {
    const auto found = instantiatedStateManagerMap.find(manager.State());
    // A manager from a scene is not in the map, or is not the one recorded there, and is left
    // alone.
    if (found == instantiatedStateManagerMap.end() || found->second != &manager) return;
    if (DeclarationOf(manager.State())->keep) return;
    // Emptied at once, so that the next lookup does not return the manager being destroyed.
    found->second = nullptr;
    Destroy(manager.Object());
}

Ref<StateManager> StateManagerRegister::MakeManager(const tags::State& declaration) {
    const auto object = Instantiate(declaration.Object(), this);
    object->GetTransform()->SetAnchors({0, 0}, {1, 1});
    // The copy brings along the On and Entry children of the declaration, which the live manager
    // does not keep.
    for (const auto& child : object->Children()) {
        if (child->GetComponent<tags::On>() || child->GetComponent<tags::Entry>()) {
            DestroyImmediate(child);
        }
    }
    return object->GetOrAddComponent<StateManager>();
}

}  // namespace corvane::flow
