#pragma once

#include "engine/reflect/Enum.h"
#include "engine/scene/Transform.h"

namespace corvane::engine {

/// Which sides of a rectangle follow what is in it. `Auto`: those that were given no size.
ENUM(Fit, None = 0, Width = 1, Height = 2, Both = 3, Auto = 4);

/// Where things sit along one axis.
ENUM(Align, Start, Center, End, Stretch);

/// Mixed into a component that sizes its own rectangle or places its children. Every shown element
/// is laid out once a frame, after all updates, so nothing has to be marked as changed.
class LayoutElement {
public:
    /// Lays out an object and all below it now, for code that needs sizes within this frame.
    static void LayOutNow(AnyObject object);
    static void LayOutAll();

protected:
    virtual ~LayoutElement() = default;

    /// Call from `OnEnable`; it lasts until the component is disabled.
    void JoinLayout(Component& self);
    /// Must pass each active child to `LayOutNow`, once the child's size is settled from outside.
    virtual void LayOut() = 0;
    /// Gives an object a size from outside; that side stops following its content.
    static void Impose(Transform& transform, int axis, float size);
    static void LayOutChildren(const GameObject& object);

    bool Fits(int axis) const { return static_cast<int>(fit) >> axis & 1; }
    void FitTo(Transform& transform, Vec2 contentSize) const;

    Fit fit = Fit::Auto;

private:
    static void SetSide(Transform& transform, int axis, float size);
};

}  // namespace corvane::engine
