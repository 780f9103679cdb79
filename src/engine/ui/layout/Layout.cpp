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

/// The objects that hold a shown element or have one below them. The rest of the tree has nothing
/// to lay out, and the pass does not walk it. Remade when the tree or the elements change.
bool HasElements(const GameObject* object) {
    static auto& holders = *new std::vector<const GameObject*>;
    static std::pair<std::uint64_t, std::uint64_t> version{~std::uint64_t{0}, 0};
    if (version != std::pair(Scenes::StructureVersion(), shownVersion)) {
        holders.clear();
        for (const auto& [shown, element] : ShownElements()) {
            for (const GameObject* at = shown; at; at = at->RawParent()) holders.push_back(at);
        }
        std::ranges::sort(holders);
        version = {Scenes::StructureVersion(), shownVersion};
    }
    return std::ranges::binary_search(holders, object);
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
    for (const GameObject* root : Scenes::Roots()) {
        if (HasElements(root)) LayOutNow(root);
    }
}

void LayoutElement::LayOutNow(AnyObject any) {
    const GameObject* object = any.Get();
    if (!object || !object->IsActive()) return;
    const auto [first, end] = ShownElements().equal_range(object);
    if (first == end) return LayOutChildren(*object);
    for (auto entry = first; entry != end; ++entry) entry->second->LayOut();
}

void LayoutElement::LayOutChildren(const GameObject& object) {
    for (const GameObject* child : object.RawChildren()) {
        if (HasElements(child)) LayOutNow(child);
    }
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
