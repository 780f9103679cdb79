/*
 * Keeps a stack of raised screens by giving each added canvas a sorting order one above the last
 * entry. The former order is stored with the entry and restored on removal.
 */
#include "game/core/ui/UIManager.h"

#include <algorithm>
#include <ranges>

#include "engine/ui/Canvas.h"
#include "game/core/ui/UI.h"

namespace corvane::ui {
namespace {

struct ExclusiveData {
    Ref<UI> screen;
    Ref<Canvas> canvas;
    int previousSortingOrder;
};

/// Bottom first, without the screens that are gone.
std::vector<ExclusiveData>& ExclusiveList() {
    static std::vector<ExclusiveData> list;
    // Dead entries are dropped on each access, so callers may use the canvas of `list.back()`
    // without a test.
    std::erase_if(list, [](const ExclusiveData& entry) { return !entry.screen || !entry.canvas; });
    return list;
}

}  // namespace

void UIManager::AddToExclusiveListOnTop(Ref<UI> screen) {
    const auto canvas = screen->GetComponent<Canvas>();
    if (!canvas) return;
    auto& list = ExclusiveList();
    // The first screen gets 20001, the next 20002. Gaps left by removed screens do no harm, since
    // only the last entry counts.
    const int order = (list.empty() ? kBaseSortOrder : list.back().canvas->SortingOrder()) + 1;
    // Adding a screen again moves it to the top. Removing it first restores its former order, so
    // the next line stores that and not a raised one.
    RemoveFromExclusiveList(screen);
    list.push_back({screen, canvas, canvas->SortingOrder()});
    canvas->SetSortingOrder(order);
}

void UIManager::RemoveFromExclusiveList(Ref<UI> screen) {
    auto& list = ExclusiveList();
    const auto entry = std::ranges::find(list, screen, &ExclusiveData::screen);
    if (entry == list.end()) return;
    entry->canvas->SetSortingOrder(entry->previousSortingOrder);
    list.erase(entry);
}

Ref<UI> UIManager::GlobalExclusiveUI() {
    for (const ExclusiveData& entry : std::views::reverse(ExclusiveList())) {
        const auto& screen = entry.screen;
        // Hidden or inactive screens keep their place in the stack but are passed over.
        if (screen->IsActiveAndEnabled() && screen->VisibleInHierarchy()) return screen;
    }
    return nullptr;
}

}  // namespace corvane::ui
