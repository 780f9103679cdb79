#include "engine/ui/layout/Layout.h"

#include <unordered_map>

#include "engine/scene/Frame.h"
#include "engine/scene/Scenes.h"

namespace corvane::engine {

namespace {

using Elements = std::unordered_multimap<const GameObject*, LayoutElement*>;

Elements& ShownElements() {
    static Elements& elements = *new Elements;
    return elements;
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
    self.UntilDisabled([this, object] {
        auto [entry, end] = ShownElements().equal_range(object);
        while (entry != end && entry->second != this) ++entry;
        if (entry != end) ShownElements().erase(entry);
    });
}

void LayoutElement::LayOutAll() {
    for (const GameObject* root : Scenes::Roots()) LayOutNow(root);
}

void LayoutElement::LayOutNow(AnyObject any) {
    const GameObject* object = any.Get();
    if (!object || !object->IsActive()) return;
    const auto [first, end] = ShownElements().equal_range(object);
    if (first == end) return LayOutChildren(*object);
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
