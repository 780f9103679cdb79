#include "engine/ui/layout/Layout.h"

#include <algorithm>
#include <bit>
#include <unordered_map>
#include <vector>

#include "engine/scene/Frame.h"
#include "engine/scene/Scenes.h"

namespace corvane::engine {

namespace {

using Elements = std::unordered_multimap<const GameObject*, LayoutElement*>;

Elements& ShownElements() {
    static Elements& elements = *new Elements;
    return elements;
}

/// Counts the changes to the shown elements.
std::uint64_t shownVersion = 0;

/// What the pass finds at an object.
enum class Holding { Nothing, Below, Own };

/// What the pass finds at an object, and where it owns elements, its first one.
struct Found {
    Holding holding = Holding::Nothing;
    LayoutElement* element = nullptr;
    bool isOneOfSeveral = false;
};

/// What the pass finds at each object that holds something, in a table of open addressing: the
/// standard map's lookup, one for every object that the pass visits, cost more than most of what
/// the pass does there.
class Holders {
public:
    void Clear() {
        std::ranges::fill(slots, Slot{});
        count = 0;
    }
    /// Adds an element that it owns, in the order of the elements.
    void AddOwn(const GameObject* object, LayoutElement* element) {
        Found& found = SlotOf(object).found;
        if (found.holding == Holding::Own) {
            found.isOneOfSeveral = true;
        } else {
            found = {Holding::Own, element, false};
        }
    }
    /// Adds it unless it is known already, and says whether it did.
    bool TryAdd(const GameObject* object, Holding holding) {
        Found& found = SlotOf(object).found;
        if (found.holding != Holding::Nothing) return false;
        found.holding = holding;
        return true;
    }
    Found Find(const GameObject* object) const {
        if (slots.empty()) return {};
        for (std::size_t at = Start(object);; at = (at + 1) & (slots.size() - 1)) {
            if (slots[at].object == object) return slots[at].found;
            if (!slots[at].object) return {};
        }
    }

private:
    struct Slot {
        const GameObject* object = nullptr;
        Found found;
    };

    std::size_t Start(const GameObject* object) const {
        const auto bits = reinterpret_cast<std::uintptr_t>(object) * 0x9e3779b97f4a7c15u;
        return static_cast<std::size_t>(bits >> (64 - shift));
    }

    Slot& SlotOf(const GameObject* object) {
        // At most half full, so that a search ends soon.
        if (2 * (count + 1) > slots.size()) Grow();
        for (std::size_t at = Start(object);; at = (at + 1) & (slots.size() - 1)) {
            if (slots[at].object == object) return slots[at];
            if (!slots[at].object) {
                ++count;
                slots[at].object = object;
                return slots[at];
            }
        }
    }

    void Grow() {
        std::vector<Slot> old =
            std::exchange(slots, std::vector<Slot>(std::max<std::size_t>(64, 2 * slots.size())));
        shift = std::countr_zero(slots.size());
        count = 0;
        for (const Slot& slot : old) {
            if (slot.object) SlotOf(slot.object).found = slot.found;
        }
    }

    std::vector<Slot> slots;
    std::size_t count = 0;
    int shift = 0;
};

/// The objects that hold a shown element or have one below them. The rest of the tree has nothing
/// to lay out, and the pass does not walk it. Remade when the tree or the elements change, which
/// is rare next to the lookups.
Found HoldingOf(const GameObject* object) {
    static auto& holders = *new Holders;
    static std::pair<std::uint64_t, std::uint64_t> version{~std::uint64_t{0}, 0};
    if (version != std::pair(Scenes::StructureVersion(), shownVersion)) {
        holders.Clear();
        for (const auto& [shown, element] : ShownElements()) {
            holders.AddOwn(shown, element);
            // Once one is known, so are all above it.
            for (const GameObject* at = shown->RawParent(); at; at = at->RawParent()) {
                if (!holders.TryAdd(at, Holding::Below)) break;
            }
        }
        version = {Scenes::StructureVersion(), shownVersion};
    }
    return holders.Find(object);
}

const FrameHook layOutAll(Phase::Layout, &LayoutElement::LayOutAll);

}  // namespace

void LayoutElement::JoinLayout(Component& self) {
    const GameObject* object = &self.RawObject();
    if (fit == Fit::Auto) {
        const Transform& transform = object->RawTransform();
        const auto isOpen = [&](int axis) {
            return transform.SizeDelta()[axis] == 0 &&
                   transform.AnchorMin()[axis] == transform.AnchorMax()[axis];
        };
        fit = static_cast<Fit>(isOpen(0) | isOpen(1) << 1);
    }
    ShownElements().emplace(object, this);
    ++shownVersion;
    self.UntilDisabled([this, object] {
        auto [entry, end] = ShownElements().equal_range(object);
        while (entry != end && entry->second != this) ++entry;
        if (entry != end) ShownElements().erase(entry);
        ++shownVersion;
    });
}

void LayoutElement::LayOutAll() {
    for (const GameObject* root : Scenes::Roots()) LayOutNow(root);
}

void LayoutElement::LayOutNow(AnyObject any) {
    const GameObject* object = any.Get();
    if (!object || !object->IsActive()) return;
    const Found found = HoldingOf(object);
    if (found.holding == Holding::Nothing) return;
    if (found.holding == Holding::Below) return LayOutChildren(*object);
    if (!found.isOneOfSeveral) return found.element->LayOut();
    const auto [first, end] = ShownElements().equal_range(object);
    for (auto entry = first; entry != end; ++entry) entry->second->LayOut();
}

void LayoutElement::LayOutChildren(const GameObject& object) {
    for (const GameObject* child : object.RawChildren()) LayOutNow(child);
}

void LayoutElement::Impose(Transform& transform, int axis, float size) {
    const auto stopFitting = [axis](LayoutElement& element) {
        element.fit = static_cast<Fit>(static_cast<int>(element.fit) & ~(1 << axis));
    };
    const Found found = HoldingOf(&transform.RawObject());
    if (found.holding == Holding::Own && !found.isOneOfSeveral) {
        stopFitting(*found.element);
    } else if (found.holding == Holding::Own) {
        const auto [first, end] = ShownElements().equal_range(&transform.RawObject());
        for (auto entry = first; entry != end; ++entry) stopFitting(*entry->second);
    }
    SetSide(transform, axis, size);
}

void LayoutElement::FitTo(Transform& transform, Vec2 contentSize) const {
    for (int axis = 0; axis < 2; ++axis) {
        if (Fits(axis)) SetSide(transform, axis, contentSize[axis]);
    }
}

void LayoutElement::SetSide(Transform& transform, int axis, float size) {
    Vec2 delta = transform.SizeDelta();
    const float change = size - transform.Size()[axis];
    if (std::abs(change) < 0.01f) return;
    delta[axis] += change;
    transform.SetSizeDelta(delta);
}

}  // namespace corvane::engine
