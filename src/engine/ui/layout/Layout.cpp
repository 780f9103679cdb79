#include "engine/ui/layout/Layout.h"

#include <algorithm>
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

/// The objects that hold a shown element or have one below them. The rest of the tree has nothing
/// to lay out, and the pass does not walk it. Remade when the tree or the elements change, which
/// is rare next to the lookups: one for every object that the pass visits, every frame.
Holding HoldingOf(const GameObject* object) {
    static auto& holders = *new std::unordered_map<const GameObject*, Holding>;
    static std::pair<std::uint64_t, std::uint64_t> version{~std::uint64_t{0}, 0};
    if (version != std::pair(Scenes::StructureVersion(), shownVersion)) {
        holders.clear();
        for (const auto& [shown, element] : ShownElements()) {
            holders[shown] = Holding::Own;
            // Once one is known, so are all above it.
            for (const GameObject* at = shown->RawParent(); at; at = at->RawParent()) {
                if (!holders.try_emplace(at, Holding::Below).second) break;
            }
        }
        version = {Scenes::StructureVersion(), shownVersion};
    }
    const auto holder = holders.find(object);
    return holder == holders.end() ? Holding::Nothing : holder->second;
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
    const Holding holding = HoldingOf(object);
    if (holding == Holding::Nothing) return;
    if (holding == Holding::Below) return LayOutChildren(*object);
    const auto [first, end] = ShownElements().equal_range(object);
    for (auto entry = first; entry != end; ++entry) entry->second->LayOut();
}

void LayoutElement::LayOutChildren(const GameObject& object) {
    for (const GameObject* child : object.RawChildren()) LayOutNow(child);
}

void LayoutElement::Impose(Transform& transform, int axis, float size) {
    const auto [first, end] = ShownElements().equal_range(&transform.RawObject());
    for (auto entry = first; entry != end; ++entry) {
        Fit& fit = entry->second->fit;
        fit = static_cast<Fit>(static_cast<int>(fit) & ~(1 << axis));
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
