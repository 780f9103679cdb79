/*
 * Turns a tap on a widget into what its screen does about it. `HandleClick` runs the screen's own
 * `OnClick`, then outside listeners, then closes the state or raises events.
 */
#include "game/core/ui/UI.h"

#include "game/core/states/StateManager.h"
#include "game/core/ui/BackKeyButton.h"
#include "game/core/ui/UIManager.h"

namespace corvane::ui {

REGISTER(UI);

void UI::Connect() {
    if (!backButton) backButton = FindWidget("btnClose");
    if (backButton) backButton->Object()->GetOrAddComponent<BackKeyButton>();
}

void UI::HandleClick(Ref<UIWidget> widget) {
    const Ref<UI> self = this;
    // All that is needed from the widget is read before `OnClick`, which may destroy the widget or
    // this screen; `self` is tested before each later step for the same reason.
    const bool isClose = widget == backButton;
    const bool closesScreen = widget->closes || (isClose && closes);
    const flow::EventName event = widget->event;
    OnClick(widget);
    if (self) clicked.Invoke(widget);
    // For the state of this screen: a tap reaches only the screen it lands on.
    if (self && closesScreen) flow::Close(*this);
    if (self && isClose) flow::Raise(*this, closeEvent);
    if (self) flow::Raise(*this, event);
}

void HearTaps(const Component& part, const Event<Ref<UIWidget>>::Handler& onTap) {
    const auto screen = part.GetComponentInParent<UI>();
    // Needs a screen above at the time of the call; otherwise the handler is not added and an
    // error is logged.
    if (!screen)
        return Log::Error("UI", part.Object()->Name() + " hears no taps: no screen above it");
    screen->clicked.Add(onTap);
}

void UI::SetExclusive() { UIManager::AddToExclusiveListOnTop(this); }

void UI::RemoveExclusive() { UIManager::RemoveFromExclusiveList(this); }

}  // namespace corvane::ui
