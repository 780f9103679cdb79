#include "engine/Engine.h"
#include "game/core/states/StateEvent.h"

namespace corvane::flow {

/// Hides an object for as long as a state is entered.
class HiddenInState : public Component {
    COMPONENT(HiddenInState, Component, state, hidden)

    void LateUpdate() override { hidden->SetActive(!IsStateQueued(state)); }

    std::string state;
    Ref<GameObject> hidden;
};

REGISTER(HiddenInState);

}  // namespace corvane::flow
