/*
 * Switches tabs in two steps, hiding all at once and showing the chosen one at the end of the
 * frame.
 */
#include "game/ui/tabs/UIToggleView.h"

#include <algorithm>

namespace corvane::ui {

REGISTER(UIToggleView);

void ToggleInfo::Show(bool isSelected) const {
    if (selectionGo) selectionGo->SetActive(isSelected);
    if (viewParent) viewParent->SetActive(isSelected);
    if (nonSelectionGo) nonSelectionGo->SetActive(!isSelected);
}

void UIToggleView::DoToggle(Ref<UIWidget> widget) {
    const auto chosen = std::ranges::find(tabs, widget, &ToggleInfo::widget);
    // An unknown widget changes nothing.
    if (chosen == tabs.end()) return;
    for (const ToggleInfo& tab : tabs) tab.Show(false);
    // Drops a switch still pending, so two in one frame don't show both tabs.
    selecting.Stop();
    selecting = StartRoutine(SelectAtEndOfFrame(*chosen));
}

void UIToggleView::ToggleInitialTab(int initialTab) {
    if (initialTab < 0 || initialTab >= std::ssize(tabs))
        return Log::Warning("UIToggleView", "Invalid tab index");
    DoToggle(tabs[initialTab].widget);
}

// Takes the tab by value, since the routine outlives the call.
Routine UIToggleView::SelectAtEndOfFrame(ToggleInfo tab) {
    co_await EndOfFrame();
    tab.Show(true);
}

}  // namespace corvane::ui
