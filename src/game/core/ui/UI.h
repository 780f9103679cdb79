#pragma once

#include "game/core/states/StateEvent.h"
#include "game/core/ui/UIWidget.h"

namespace corvane::ui {

/// A screen or panel: it hears what happens to the widgets below it.
///
/// The back key taps `backButton`, which is the widget called "btnClose" unless content says
/// otherwise. With `closes="true"`, that button closes the state of this screen with no code at
/// all, as `flow::Close` does (so does any widget's own `closes="true"`); `closeEvent` names
/// another event to raise for it instead.
class UI : public UIBase {
    COMPONENT(UI, UIBase, Optional(backButton), closes, closeEvent)

public:
    /// Draws this above every other screen of its layer, and keeps the back key from them.
    void SetExclusive();
    void RemoveExclusive();

    /// For listeners outside the screen; raised after `OnClick`.
    Event<Ref<UIWidget>> clicked;

protected:
    virtual void OnClick(Ref<UIWidget> /*widget*/) {}
    virtual void OnPress(Ref<UIWidget> /*widget*/, bool /*isPressed*/) {}
    /// Every frame in which a finger rests on the widget it pressed.
    virtual void OnPressRepeated(Ref<UIWidget> /*widget*/) {}
    virtual void OnHover(Ref<UIWidget> /*widget*/, bool /*isHovering*/) {}

    Ref<UIWidget> backButton;

private:
    friend class UIWidget;
    friend class WidgetPointer;

    void Connect() final;
    void HandleClick(Ref<UIWidget> widget);

    bool closes = false;
    flow::EventName closeEvent;
};

/// A part of a screen that is no screen itself hears the taps of the screen above it, as long as
/// the part lives. Adding the same handler again changes nothing.
void HearTaps(const Component& part, const Event<Ref<UIWidget>>::Handler& onTap);

}  // namespace corvane::ui
