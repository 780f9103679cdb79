/*
 * Turns a tap on an arrow into a short tween of the list's horizontal position. Taps are ignored
 * while a tween runs, so strides never overlap.
 */
#include "game/ui/scroll/ButtonHolderUI.h"

#include "game/core/ui/UIWidget.h"

namespace corvane::ui {

REGISTER(ButtonHolderUI);

namespace {
constexpr float kScrollSeconds = 0.1f;
constexpr float kBackwardShare = 0.5f;
}  // namespace

void ButtonHolderUI::OnClick(Ref<UIWidget> widget) {
    if (scrolling.IsActive() || !scrollRect) return;
    const float position = scrollRect->NormalizedPosition().x;
    const float stride = steps * stepSizeMultiplier;
    float target = 0;
    if (widget == btnNext) target = position + stride;
    // Back goes half as far: with the default stride of 0.3, next takes 0.2 to 0.5 and previous
    // takes 0.5 to 0.35.
    if (widget == btnPrev) target = position - stride * kBackwardShare;
    if (target < 0) return;
    const auto move = [this](float x) { scrollRect->SetNormalizedPosition({x, 0}); };
    scrolling = Tween::Value(position, target, kScrollSeconds, {this, move});
}

}  // namespace corvane::ui
