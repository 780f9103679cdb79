#include "engine/render/Drawable.h"
#include "game/core/Core.h"

namespace corvane::ui {

/// Places a streak of light across its object, for a clip to sweep `offset` from -1 to 1.
class UIShineController : public Component {
    COMPONENT(UIShineController, Component, offset, shine)

    void Update() override {
        shine->GetTransform()->SetPosition({offset * GetTransform()->Size().x / 2, 0});
        shine->SetAlpha(Clamp01(1 - offset * offset));
    }

    float offset = -1;
    Ref<Drawable> shine;
};
REGISTER(UIShineController);

}  // namespace corvane::ui
