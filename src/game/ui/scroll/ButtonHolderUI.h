/*
 * Declares the arrows, the list they scroll and the size of a stride, which is the product of two
 * tunable numbers.
 */
#pragma once

#include "engine/animation/Tween.h"
#include "engine/ui/ScrollView.h"
#include "game/core/ui/UI.h"

namespace corvane::ui {

/// Two arrows that move a sideways list along.
class ButtonHolderUI : public UI {
    COMPONENT(ButtonHolderUI, UI, btnNext, btnPrev, Optional(scrollRect), steps, stepSizeMultiplier)

public:
private:
    void OnClick(Ref<UIWidget> widget) override;

    Ref<UIWidget> btnNext;
    Ref<UIWidget> btnPrev;
    // Optional: without it a tap does nothing.
    Ref<ScrollView> scrollRect;
    float steps = 0.1f;
    float stepSizeMultiplier = 3;
    Tween scrolling;
};

}  // namespace corvane::ui
