#include "engine/animation/Animator.h"
#include "game/core/Core.h"

namespace corvane::ui {

/// Hides its object at the clip event "Disable".
class DisableOnAnimationEnd : public Component {
    COMPONENT(DisableOnAnimationEnd, Component)

    void Awake() override {
        GetComponent<Animator>()->On("Disable", {this, &DisableOnAnimationEnd::Disable});
    }
    void Disable() { SetActive(false); }
};
REGISTER(DisableOnAnimationEnd);

}  // namespace corvane::ui
