/*
 * Turns pointer events on a widget into calls on its screen: press, release, hover, and a repeated
 * press in each frame while the pointer is both down and over the widget. Two flags carry that
 * state from the events to Update, and the screen is looked up afresh for every call.
 */
#include "game/core/ui/WidgetPointer.h"

#include "engine/ui/Button.h"

namespace corvane::ui {

REGISTER(WidgetPointer);

Ref<UI> WidgetPointer::Listener() const {
    const auto widget = Widget();
    return widget && widget->InteractableInHierarchy() ? widget->ParentUI() : nullptr;
}

void WidgetPointer::Update() {
    if (!isPressed || !isHovering) return;
    if (const auto screen = Listener()) screen->OnPressRepeated(Widget());
}

void WidgetPointer::OnPointerDown(const PointerEvent&) {
    if (!Widget()->InteractableInHierarchy()) return;
    isPressed = true;
    Widget()->ShowTooltip(true);
    if (const auto screen = Listener()) screen->OnPress(Widget(), true);
}

void WidgetPointer::OnPointerUp(const PointerEvent&) {
    // Cleared even if there is no listener, so a widget that stopped reacting during the press
    // does not repeat it later.
    isPressed = false;
    if (const auto screen = Listener()) screen->OnPress(Widget(), false);
}

void WidgetPointer::OnPointerClick(const PointerEvent&) {
    if (!GetComponent<Button>()) Widget()->Click();
}

void WidgetPointer::OnPointerEnter(const PointerEvent&) {
    isHovering = true;
    if (const auto screen = Listener()) screen->OnHover(Widget(), true);
}

void WidgetPointer::OnPointerExit(const PointerEvent&) {
    isHovering = false;
    if (isPressed && !Widget()->tooltipSetup.StayOnPointerExit) Widget()->ShowTooltip(false);
    if (const auto screen = Listener()) screen->OnHover(Widget(), false);
}

}  // namespace corvane::ui
