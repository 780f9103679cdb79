#include "engine/ui/layout/LayoutGroup.h"

#include <algorithm>

#include "engine/reflect/Serialize.h"

namespace corvane::engine {

REGISTER(LayoutGroup);
REGISTER(LinearLayout);
REGISTER(Row);
REGISTER(Column);
REGISTER(Grid);

namespace {

bool IsInFlow(const Transform& transform) {
    const Vec2 min = transform.AnchorMin();
    const Vec2 max = transform.AnchorMax();
    return min + max == Vec2(1, 1) && (min.x == max.x || min.y == max.y);
}

Vec2 Extent(const Insets& insets) {
    return {insets.left + insets.right, insets.top + insets.bottom};
}

}  // namespace

void LayoutGroup::LayOut() {
    const auto& children = RawObject().RawChildren();
    items.clear();
    for (GameObject* child : children) {
        if (child->IsActive() && IsInFlow(child->RawTransform())) {
            items.push_back(&child->RawTransform());
        }
    }
    Arrange();
    for (GameObject* child : children) {
        if (!IsInFlow(child->RawTransform())) LayOutNow(child);
    }
}

Vec2 LayoutGroup::InnerSize() const {
    return glm::max(RawObject().RawTransform().Size() - Extent(padding), Vec2(0, 0));
}

void LayoutGroup::FitAround(Vec2 innerSize) {
    FitTo(RawObject().RawTransform(), glm::max(innerSize + Extent(padding), Vec2(0, 0)));
}

void LayoutGroup::Place(Transform& item, Vec2 corner) const {
    const Vec2 origin =
        RawObject().RawTransform().LocalRect().Min() + Vec2(padding.left, padding.top);
    item.SetLocalPosition(origin + corner - item.LocalRect().Min());
}

float LayoutGroup::Share(Align align) {
    return align == Align::Start ? 0 : align == Align::End ? 1 : 0.5f;
}

bool LayoutGroup::Stretches(const Transform& item, int axis) {
    return item.AnchorMin()[axis] != item.AnchorMax()[axis];
}

float LinearLayout::Length() const {
    float length = 0;
    for (const Transform* item : items) {
        if (item->Size()[Axis()] > 0) length += item->Size()[Axis()] + gap;
    }
    return std::max(length - gap, 0.f);
}

void LinearLayout::SizeItems() {
    const int along = Axis();
    const int across = 1 - along;
    const auto spans = [&](const Transform* item) {
        return Stretches(*item, across) || align == Align::Stretch;
    };
    const auto grows = [&](const Transform* item) { return Stretches(*item, along); };

    // First those that need nothing from the group; they decide how thick it is.
    Vec2 needed{0, 0};
    float taken = 0;
    int growing = 0;
    for (Transform* item : items) {
        if (Stretches(*item, across) || grows(item)) continue;
        if (spans(item) && !Fits(across)) continue;
        LayOutNow(item);
        needed[across] = std::max(needed[across], item->Size()[across]);
    }
    const float thickness = Fits(across) ? needed[across] : InnerSize()[across];
    for (Transform* item : items) {
        if (spans(item)) Impose(*item, across, thickness);
        if (grows(item)) {
            ++growing;
            continue;
        }
        if (spans(item)) LayOutNow(item);
        if (item->Size()[along] > 0) taken += item->Size()[along] + gap;
    }
    const float spare = Fits(along) ? 0 : InnerSize()[along] - taken - gap * (growing - 1);
    for (Transform* item : items) {
        if (!grows(item)) continue;
        Impose(*item, along, std::max(spare / growing, 0.f));
        LayOutNow(item);
        needed[across] = std::max(needed[across], item->Size()[across]);
    }
    needed[along] = Length();
    FitAround(needed);
    // Fitting moves the anchors of those that stretch.
    for (Transform* item : items) {
        if (spans(item)) Impose(*item, across, InnerSize()[across]);
    }
}

void LinearLayout::Arrange() {
    if (reverse) std::ranges::reverse(items);
    SizeItems();
    const int along = Axis();
    const int across = 1 - along;
    const Vec2 inner = InnerSize();
    const float length = Length();
    const float spare = Fits(along) ? 0 : inner[along] - length;
    const bool spreads = justify == Align::Stretch && items.size() > 1 && spare > 0;
    const float step = gap + (spreads ? spare / (items.size() - 1) : 0);
    Vec2 corner{0, 0};
    corner[along] = spreads ? 0 : spare * Share(justify);
    for (Transform* item : items) {
        corner[across] = (inner[across] - item->Size()[across]) * Share(align);
        Place(*item, corner);
        if (item->Size()[along] > 0) corner[along] += item->Size()[along] + step;
    }
    if (shrinks) RawObject().RawTransform().SetScale(spare < 0 ? inner[along] / length : 1.f);
}

void Grid::Arrange() {
    Vec2 size = cell;
    for (Transform* item : items) {
        for (int axis = 0; axis < 2; ++axis) {
            if (cell[axis] > 0) Impose(*item, axis, cell[axis]);
        }
        LayOutNow(item);
        size = glm::max(size, item->Size());
    }
    const Vec2 pitch = glm::max(size + gap, Vec2(1, 1));
    const int count = static_cast<int>(items.size());
    const int held = Fits(0) ? count : static_cast<int>((InnerSize().x + gap) / pitch.x);
    const int perRow = std::max(columns > 0 ? columns : held, 1);
    const int rows = (count + perRow - 1) / perRow;
    FitAround(glm::max(pitch * Vec2(std::min(count, perRow), rows) - gap, Vec2(0, 0)));
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        const int inRow = std::min(perRow, count - row * perRow);
        const float indent = (InnerSize().x - (inRow * pitch.x - gap)) * Share(align);
        const Vec2 corner = pitch * Vec2(i % perRow, row) + Vec2(indent, 0);
        Place(*items[i], corner + (size - items[i]->Size()) / 2.f);
    }
}

}  // namespace corvane::engine
