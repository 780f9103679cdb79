#pragma once

#include "engine/scene/GameObject.h"
#include "engine/support/Geometry.h"

namespace corvane::engine {

/// One pointer, as its handlers see it. Positions are on the screen.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position{0, 0};
    Vec2 delta{0, 0};
    Vec2 pressPosition{0, 0};
    Vec2 wheel{0, 0};
    Ref<GameObject> target;  ///< what is under the pointer now
    bool isDragging = false;
};

/// An object with an enabled component that implements one of the interfaces below can be hit
/// on its `Collider`, or else on its own picture or text. An event goes to the hit object or else
/// to its nearest ancestor that handles it.
class IPointerHandler {
public:
    /// False lets pointers pass through its picture for now.
    virtual bool TakesPointer() const { return true; }

protected:
    virtual ~IPointerHandler() = default;
};

/// `OnPointerUp` follows every `OnPointerDown`: on release anywhere, or when a drag takes over.
class IPointerPressHandler : public virtual IPointerHandler {
public:
    virtual void OnPointerDown(const PointerEvent& event) = 0;
    virtual void OnPointerUp(const PointerEvent&) {}
};

/// A press and a release on the same object.
class IPointerClickHandler : public virtual IPointerHandler {
public:
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

/// A held pointer comes over the object or leaves it.
class IPointerHoverHandler : public virtual IPointerHandler {
public:
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
};

/// A press that has moved beyond the drag threshold. It gives no click.
class IDragHandler : public virtual IPointerHandler {
public:
    /// Declining leaves the drag to an ancestor: a sideways list inside an upright one.
    virtual bool AcceptsDrag(const PointerEvent&) const { return true; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

class IWheelHandler : public virtual IPointerHandler {
public:
    virtual void OnWheel(const PointerEvent& event) = 0;
};

}  // namespace corvane::engine
