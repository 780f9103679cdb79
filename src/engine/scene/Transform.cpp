/*
 * Works out where a rectangle lies from its anchors, pivot and offset, and caches its size and
 * world matrix. A change marks the object and all below it stale, and the next read runs Refresh,
 * which brings the parent up to date first. So a fresh object has fresh ancestors, which lets
 * Invalidate stop at a stale one.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/reflect/Serialize.h"

namespace corvane::engine {

REGISTER(Transform);

const Transform* Transform::ParentTransform() const {
    const GameObject* parent = RawObject().RawParent();
    return parent ? &parent->RawTransform() : nullptr;
}

// Measured from the parent's pivot. In a parent 200 wide with pivot 0.5, both anchors at 1 give
// 200 * (1 - 0.5) = 100, its right edge.
Vec2 Transform::AnchorPoint() const {
    const Transform* parent = ParentTransform();
    if (!parent) return {0, 0};
    return parent->Size() * (anchorMin + (anchorMax - anchorMin) * pivot - parent->pivot);
}

Vec2 Transform::AnchorSpan() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->Size() * (anchorMax - anchorMin) : Vec2(0, 0);
}

// Must not read this object's own Size or WorldMatrix, which would call it again while isStale is
// set.
void Transform::Refresh() const {
    const Transform* parent = ParentTransform();
    realSize = AnchorSpan() + size;
    world = Matrix::Compose(LocalPosition(), rotation, scale);
    if (parent) world = parent->WorldMatrix() * world;
    isStale = false;
}

void Transform::Invalidate() {
    if (std::exchange(isStale, true)) return;  // then all below it are stale too
    for (GameObject* child : RawObject().RawChildren()) child->RawTransform().Invalidate();
}

void Transform::SetWorldPosition(Vec2 value) {
    const Transform* parent = ParentTransform();
    SetLocalPosition(parent ? parent->ToLocal(value) : value);
}

Vec2 Transform::WorldScale() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->WorldScale() * scale : scale;
}

void Transform::SetRotation(float degrees) {
    if (std::exchange(rotation, degrees) != degrees) Invalidate();
}

float Transform::WorldRotation() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->WorldRotation() + rotation : rotation;
}

void Transform::SetAnchors(Vec2 min, Vec2 max) {
    Change(anchorMin, min);
    Change(anchorMax, max);
}

void Transform::SetMargin(const Insets& margin) {
    const Vec2 before{margin.left, margin.top};
    const Vec2 after{margin.right, margin.bottom};
    for (int axis = 0; axis < 2; ++axis) {
        // Stretched: margins of 10 and 30 give size -40, so 160 in a parent of 200, and with pivot
        // 0.5 position 10 - 20 = -10. Unstretched axes keep their size, and move only if anchored
        // at 0 or 1.
        if (anchorMin[axis] != anchorMax[axis]) {
            size[axis] = -before[axis] - after[axis];
            position[axis] = before[axis] + size[axis] * pivot[axis];
        } else if (anchorMin[axis] == 0) {
            position[axis] = before[axis] + size[axis] * pivot[axis];
        } else if (anchorMin[axis] == 1) {
            position[axis] = -after[axis] - size[axis] * (1 - pivot[axis]);
        }
    }
    Invalidate();
}

Rect Transform::LocalRect() const {
    const Vec2 extent = Size();
    return {-extent.x * pivot.x, -extent.y * pivot.y, extent.x, extent.y};
}

Rect Transform::WorldRect() const {
    const Rect local = LocalRect();
    const Vec2 a = ToWorld({local.x, local.y});
    const Vec2 b = ToWorld({local.x + local.width, local.y});
    const Vec2 c = ToWorld({local.x, local.y + local.height});
    // The mapping keeps parallelograms, so the fourth corner follows from the other three.
    const Vec2 d = b + c - a;
    const auto [left, right] = std::minmax({a.x, b.x, c.x, d.x});
    const auto [top, bottom] = std::minmax({a.y, b.y, c.y, d.y});
    return {left, top, right - left, bottom - top};
}

}  // namespace corvane::engine
