#pragma once

#include "engine/input/PointerEvents.h"
#include "game/core/ui/UI.h"

namespace corvane::ui {

/// Passes presses and hovers from a widget's object to its screen. A widget adds this only if it
/// takes input, so that labels and icons never catch a tap.
class WidgetPointer : public Component,
                      public IPointerPressHandler,
                      public IPointerClickHandler,
                      public IPointerHoverHandler {
    COMPONENT(WidgetPointer, Component)

    void OnDisable() override { isPressed = isHovering = false; }
    void Update() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;

    Ref<UIWidget> Widget() const { return GetComponent<UIWidget>(); }
    /// The screen to tell; empty while the widget does not react.
    Ref<UI> Listener() const;

    bool isPressed = false;
    bool isHovering = false;
};

}  // namespace corvane::ui
