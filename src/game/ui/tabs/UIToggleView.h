#pragma once

#include "game/core/ui/UIWidget.h"

namespace corvane::ui {

/// A tab's button, its two looks and its content; any but the button may be left out.
struct ToggleInfo {
    Ref<UIWidget> widget;
    Ref<GameObject> selectionGo;
    Ref<GameObject> nonSelectionGo;
    Ref<GameObject> viewParent;
    FIELDS(widget, selectionGo, nonSelectionGo, viewParent)

    void Show(bool isSelected) const;
};

/// Tabs that their screen switches. Each switch enables the content anew, even the same tab's.
class UIToggleView : public Component {
    COMPONENT(UIToggleView, Component, tabs)

public:
    /// Hides every tab now, and shows the widget's at the end of the frame.
    void DoToggle(Ref<UIWidget> widget);
    void ToggleInitialTab(int initialTab);

private:
    Routine SelectAtEndOfFrame(ToggleInfo tab);

    std::vector<ToggleInfo> tabs;
    RoutineHandle selecting;
};

}  // namespace corvane::ui
