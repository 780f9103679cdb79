#pragma once

#include <vector>

#include "engine/assets/Template.h"
#include "engine/ui/ScrollView.h"

namespace corvane::engine {

/// Shows any number of equal cells in a scroll view with only as many objects as are in sight.
class RecyclingList : public Component {
    COMPONENT(RecyclingList, Component, scrollView, Optional(cell), gap, padding, lanes)

public:
    /// Fills a cell, which may have shown another item before.
    using Binder = Action<Ref<GameObject>, int>;

    void Show(int itemCount, Binder binder);
    /// Keeps the scroll position and binds the cells in sight again.
    void SetCount(int itemCount);
    /// Brings an item to the middle, at once or over real seconds.
    void ScrollTo(int index, float seconds = 0);
    /// Empty while the item is out of sight.
    Ref<GameObject> CellOf(int index) const;

    Template<> cell;  ///< its size is the size of every cell

private:
    struct Slot {
        Ref<GameObject> object;
        int index = -1;
    };

    void LateUpdate() override { BindVisible(); }
    int Axis() const { return scrollView->vertical ? 1 : 0; }
    Vec2 CenterOf(int index) const;
    Slot& FreeSlot();
    void BindVisible();

    Ref<ScrollView> scrollView;
    float gap = 12;
    float padding = 12;
    int lanes = 1;  ///< cells side by side across the direction of scrolling
    Binder bind;
    std::vector<Slot> slots;
    Vec2 cellSize{0, 0};
    int count = 0;
};

}  // namespace corvane::engine
