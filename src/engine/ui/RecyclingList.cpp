/*
 * Lays out a long list by arithmetic and moves a small pool of cell objects to whichever items are
 * in sight. SetCount sizes the content for all items; BindVisible, run again in LateUpdate, frees
 * the slots that left the view, hands them to items that came in and places them. A slot with
 * index -1 is free, and its object is kept, switched off, for later. Show has to come first, since
 * it stores the binder that filling a cell needs.
 */
#include "engine/ui/RecyclingList.h"

#include <algorithm>

#include "engine/reflect/Serialize.h"
#include "engine/support/MathUtil.h"

namespace corvane::engine {

REGISTER(RecyclingList);

void RecyclingList::Show(int itemCount, Binder binder) {
    bind = std::move(binder);
    SetCount(itemCount);
}

void RecyclingList::SetCount(int itemCount) {
    count = std::max(itemCount, 0);
    cellSize = cell.Prototype()->GetTransform()->SizeDelta();
    const int axis = Axis();
    // Rounds up to whole lines: 7 items in 3 lanes take 3 lines.
    const int lines = (count + lanes - 1) / lanes;
    Vec2 size = scrollView->GetTransform()->Size();
    size[axis] = std::max(lines * (cellSize[axis] + gap) - gap, 0.f) + 2 * padding;
    scrollView->Content()->SetSize(size);
    // Frees every slot, so that items which stay in sight are bound again too.
    for (Slot& slot : slots) slot.index = -1;
    BindVisible();
}

void RecyclingList::ScrollTo(int index, float seconds) {
    const Vec2 point = CenterOf(index) - scrollView->Content()->LocalRect().Min();
    scrollView->GlideTo(point - scrollView->GetTransform()->Size() / 2.f, seconds);
    BindVisible();
}

Ref<GameObject> RecyclingList::CellOf(int index) const {
    const auto slot = std::ranges::find(slots, index, &Slot::index);
    return slot == slots.end() || index < 0 ? nullptr : slot->object;
}

Vec2 RecyclingList::CenterOf(int index) const {
    const int axis = Axis();
    const Rect content = scrollView->Content()->LocalRect();
    Vec2 center = content.Center();
    const int line = index / lanes;
    center[axis] =
        content.Min()[axis] + padding + line * (cellSize[axis] + gap) + cellSize[axis] / 2;
    // Lanes spread evenly about the middle: 3 of them lie -1, 0 and 1 steps from it, 2 of them
    // -0.5 and 0.5.
    center[1 - axis] += (index % lanes - (lanes - 1) / 2.f) * (cellSize[1 - axis] + gap);
    return center;
}

RecyclingList::Slot& RecyclingList::FreeSlot() {
    const auto free = std::ranges::find(slots, -1, &Slot::index);
    if (free != slots.end()) return *free;
    return slots.emplace_back(Slot{cell.Instantiate(scrollView->Content())});
}

void RecyclingList::BindVisible() {
    const int axis = Axis();
    const float pitch = std::max(cellSize[axis] + gap, 1.f);
    const float start = scrollView->Offset()[axis] - padding;
    const float end = start + scrollView->GetTransform()->Size()[axis];
    const int first = std::max(FloorToInt(start / pitch), 0) * lanes;
    const int stop = CeilToInt(end / pitch) * lanes;
    for (Slot& slot : slots) {
        if (slot.index < first || slot.index >= std::min(stop, count)) slot.index = -1;
    }
    for (int index = first; index < std::min(stop, count); ++index) {
        if (CellOf(index)) continue;
        Slot& slot = FreeSlot();
        slot.index = index;
        slot.object->SetActive(true);
        bind(slot.object, index);
    }
    // Cells are switched off only here, after the slots are handed out, so one that is reused at
    // once does not go inactive in between.
    for (const Slot& slot : slots) {
        slot.object->SetActive(slot.index >= 0);
        if (slot.index < 0) continue;
        const Ref<Transform> transform = slot.object->GetTransform();
        transform->SetLocalPosition(CenterOf(slot.index) - transform->LocalRect().Center());
    }
}

}  // namespace corvane::engine
