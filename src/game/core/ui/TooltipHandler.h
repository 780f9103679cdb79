#pragma once

#include "game/core/ui/UIWidget.h"

namespace corvane::ui {

/// The game's one tooltip: it shows a widget's `tooltipSetup` beside that widget.
class TooltipHandler : public SceneSingleton<TooltipHandler> {
    COMPONENT(TooltipHandler, SceneSingleton<TooltipHandler>, bubble, tail, message)

public:
    /// Opens or closes the widget's tooltip; another widget's closes first.
    static void Show(Ref<UIWidget> widget, bool show);
    /// Tells the widget's `tooltipSetup` text anew, if its tooltip is the one open.
    static void Retell(Ref<UIWidget> widget);
    void Close();

    Event<> OnTooltipClose;

private:
    void Open(Ref<UIWidget> widget);
    void Tell(const TooltipSetup& setup);
    Routine StayOpen(Ref<UIWidget> widget);
    void PlaceBeside(const UIWidget& widget);

    Ref<Transform> bubble;
    Ref<GameObject> tail;
    Ref<Text> message;
    Ref<UIWidget> owner;
    RoutineHandle showing;
};

}  // namespace corvane::ui
