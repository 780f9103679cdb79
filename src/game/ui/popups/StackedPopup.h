#pragma once

#include "engine/render/DrawGroup.h"
#include "engine/ui/Image.h"
#include "game/core/Core.h"

namespace corvane::ui {

/// Fades a popup out while another popup's dimmer comes up over it, and back in as that one
/// goes, so that only the top popup shows its frame, ribbon and close button. A popup opened
/// inside another keeps its looks.
class StackedPopup : public Component {
    COMPONENT(StackedPopup, Component, Optional(dimmer))

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    /// How far the dimmers drawn over this popup's own have faded in, and whose they are.
    float Cover(std::vector<const GameObject*>& covering) const;
    void FadeTo(float alpha, const std::vector<const GameObject*>& covering);

    Ref<Image> dimmer;
};

/// Fades its object and all below it for a `StackedPopup`, apart from what animations do.
class StackedPopupFade : public Component, public DrawModifier {
    COMPONENT(StackedPopupFade, Component)

public:
    void Modify(DrawState& state) const override { state.tint.a *= alpha; }

    float alpha = 1;
};

}  // namespace corvane::ui
