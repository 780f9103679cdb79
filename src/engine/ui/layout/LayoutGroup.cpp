/*
 * Lays out a group's children in a line or a grid. Each pass gathers the active children in the
 * flow into `items`, lets the subclass's `Arrange` size and place them, and then lays out the rest
 * against the group's final size. Sizes settle before places: a group that follows its content is
 * fitted around its items first, because `Place` and `InnerSize` read the group's current
 * rectangle.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include <algorithm>

#include "engine/reflect/Serialize.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Scenes.h"

namespace corvane::engine {

REGISTER(LayoutGroup);
REGISTER(LinearLayout);
REGISTER(Row);
REGISTER(Column);
REGISTER(Grid);

namespace {

// In the flow are anchors that lie evenly about the parent's centre and stretch along one axis at
// most. Anchors (0, 0.5) to (1, 0.5) are in; (0, 0) to (1, 1) fills both axes and is out, as is a
// corner, whose sum is not (1, 1).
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
        if (child->IsActive() && IsInFlow(child->RawTransform()) &&
            (!skipsBlank || !IsBlank(*child))) {
            items.push_back(&child->RawTransform());
        }
    }
    Arrange();
    for (GameObject* child : children) {
        if (!IsInFlow(child->RawTransform())) LayOutNow(child);
    }
}

bool LayoutGroup::IsBlank(const GameObject& child) {
    // What is shown below a child changes only with the tree's structure: a switch, a new part.
    if (blanksVersion != Scenes::StructureVersion()) {
        blanks.clear();
        blanksVersion = Scenes::StructureVersion();
    }
    // A child is searched for with its subtree only once per structure version; later passes find
    // the answer here.
    auto found = std::ranges::find(blanks, &child, &std::pair<const GameObject*, bool>::first);
    if (found == blanks.end()) {
        found = blanks.insert(found, {&child, !child.GetComponentInChildren<Drawable>()});
    }
    return found->second;
}

Vec2 LayoutGroup::InnerSize() const {
    return glm::max(RawObject().RawTransform().Size() - Extent(padding), Vec2(0, 0));
}

void LayoutGroup::FitAround(Vec2 innerSize) {
    FitTo(RawObject().RawTransform(), glm::max(innerSize + Extent(padding), Vec2(0, 0)));
}

// Subtracting the item's own minimum makes up for its pivot: an item 100 wide with its pivot in
// the middle has a minimum of -50, so its position lands 50 right of the corner.
void LayoutGroup::Place(Transform& item, Vec2 corner) const {
    const Vec2 origin =
        RawObject().RawTransform().LocalRect().Min() + Vec2(padding.left, padding.top);
    item.SetLocalPosition(origin + corner - item.LocalRect().Min());
}

// `Stretch` counts as the middle, which also centres a lone item that has no gaps to widen.
float LayoutGroup::Share(Align align) {
    return align == Align::Start ? 0 : align == Align::End ? 1 : 0.5f;
}

bool LayoutGroup::Stretches(const Transform& item, int axis) {
    return item.AnchorMin()[axis] != item.AnchorMax()[axis];
}

// An item of no length takes no gap either: lengths 100, 0 and 50 with a gap of 10 make 160. The
// clamp covers an empty line, which would come to minus one gap.
float LinearLayout::Length() const {
    float length = 0;
    for (const Transform* item : items) {
        if (item->Size()[Axis()] > 0) length += item->Size()[Axis()] + gap;
    }
    return std::max(length - gap, 0.f);
}

// Each item is laid out only once the sides that the group imposes on it are known: fixed ones
// first, then those that span the thickness, and last those that share the spare length, as that
// depends on all the others.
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
    // `taken` holds one gap for each fixed item, so only the gaps between growing ones are still
    // missing. With 500 inside, a gap of 10, two fixed items of 100 and two growing: 500 - 220 -
    // 10 leaves 270, or 135 each.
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
        // The inner size is read afresh, since a growing item may have made the group thicker than
        // `thickness`.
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
    // More than one item is required because the spare room is divided by the number of gaps. For
    // three items of 100 in 400 with a gap of 10, 80 is spare and the step becomes 50.
    const bool spreads = justify == Align::Stretch && items.size() > 1 && spare > 0;
    const float step = gap + (spreads ? spare / (items.size() - 1) : 0);
    Vec2 corner{0, 0};
    // When the items overflow, `spare` is negative, and a centred line sticks out equally at both
    // ends.
    corner[along] = spreads ? 0 : spare * Share(justify);
    for (Transform* item : items) {
        corner[across] = (inner[across] - item->Size()[across]) * Share(align);
        Place(*item, corner);
        if (item->Size()[along] > 0) corner[along] += item->Size()[along] + step;
    }
    // A negative spare implies a length above zero, so the division holds. The scale returns to 1
    // once the items fit again.
    if (shrinks) RawObject().RawTransform().SetScale(spare < 0 ? inner[along] / length : 1.f);
}

Vec2 Grid::SizeCells() {
    Vec2 size = cell;
    for (Transform* item : items) {
        for (int axis = 0; axis < 2; ++axis) {
            if (cell[axis] > 0) Impose(*item, axis, cell[axis]);
        }
        LayOutNow(item);
        size = glm::max(size, item->Size());
    }
    return size;
}

// A count set for this axis wins, then one set for the other axis, rounded up: 7 items in 3 rows
// give 3 per line. The result can be 0 in a narrow group, which `Arrange` raises to 1.
int Grid::CellsPerLine(int along, float pitch) const {
    const int count = static_cast<int>(items.size());
    const int wanted[] = {columns, rows};
    if (wanted[along] > 0) return wanted[along];
    if (const int lines = wanted[1 - along]; lines > 0) return (count + lines - 1) / lines;
    if (Fits(along) || pitch <= 0) return count;
    // The last cell needs no gap after it, so one is added to the room: 320 holds three cells of
    // 100 with gaps of 10, as 330 / 110. The small extra absorbs rounding.
    return static_cast<int>((InnerSize()[along] + gap + 0.001f) / pitch);
}

void Grid::Arrange() {
    if (items.empty()) return FitAround({0, 0});
    const int along = static_cast<int>(startAxis);
    const int across = 1 - along;
    const int count = static_cast<int>(items.size());
    const Vec2 size = SizeCells();
    const Vec2 pitch = size + gap;
    const int perLine = std::clamp(CellsPerLine(along, pitch[along]), 1, count);
    Vec2 cells{0, 0};
    cells[along] = perLine;
    const int lines = (count + perLine - 1) / perLine;
    cells[across] = lines;
    FitAround(pitch * cells - gap);
    for (int i = 0; i < count; ++i) {
        const int line = i / perLine;
        Vec2 used = cells;
        // Of 7 items at 3 per line, the last line uses 1 cell, and it is indented and mirrored by
        // that length.
        used[along] = std::min(perLine, count - line * perLine);
        Vec2 place{0, 0};
        place[along] = i % perLine;
        place[across] = line;
        for (int axis = 0; axis < 2; ++axis) {
            // Bit 0 of the corner means right and bit 1 means lower; each mirrors the places along
            // its axis.
            if (static_cast<int>(startCorner) >> axis & 1)
                place[axis] = used[axis] - 1 - place[axis];
        }
        const Vec2 indent =
            (InnerSize() - (pitch * used - gap)) * Vec2(Share(align), Share(valign));
        Place(*items[i], indent + pitch * place + (size - items[i]->Size()) / 2.f);
    }
}

}  // namespace corvane::engine
