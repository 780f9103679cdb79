#include "engine/ui/Button.h"
#include "game/core/flow/BackButtonManager.h"

namespace corvane::flow {

/// Makes its button stand in for the back key, where there is none.
class DebugBackButtonDispatcher : public Component {
    COMPONENT(DebugBackButtonDispatcher, Component, button)

    void Awake() override {
        button->onClick.Add(this,
                            [] { FindObjectOfType<BackButtonManager>()->OnBackButtonPressed(); });
    }

    Ref<Button> button;
};

REGISTER(DebugBackButtonDispatcher);

}  // namespace corvane::flow
