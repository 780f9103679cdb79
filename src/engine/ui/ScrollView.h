#pragma once

#include <optional>

#include "engine/input/PointerEvents.h"
#include "engine/ui/layout/Layout.h"

namespace corvane::engine {

/// Moves its `content` child behind its own rectangle by drag and wheel, with inertia and a
/// springy end. Offsets count from the top left: they grow as later items come into view.
class ScrollView : public Component,
                   public LayoutElement,
                   public IPointerPressHandler,
                   public IDragHandler,
                   public IWheelHandler {
    COMPONENT(ScrollView, Component, content, horizontal, vertical, elastic, inertia, wheelStep,
              Optional(thumb))

public:
    Ref<Transform> Content() const { return content; }

    Vec2 Offset() const { return offset; }
    /// Jumps there, as far as the content allows, and stops moving.
    void SetOffset(Vec2 value);
    Vec2 MaxOffset() const;
    /// From (0,0) at the top left to (1,1) at the bottom right. One set before the list takes
    /// part in the layout, as while the screen that holds it is being filled, holds from the
    /// first frame that it is laid out.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 value);
    /// The offset that brings something inside the content as near the middle as it can come.
    Vec2 OffsetToCenter(AnyObject item);
    /// Eases to an offset in real seconds; a touch interrupts it.
    RoutineHandle GlideTo(Vec2 target, float seconds);
    void CenterOn(AnyObject item) { SetOffset(OffsetToCenter(item)); }
    /// An item of the content that the view's starting edge cuts, and the offsets at which it
    /// would show in full (the very start for the first item) or be out of sight.
    struct CutItem {
        Ref<GameObject> item;
        Vec2 shown{0, 0};
        Vec2 hidden{0, 0};
    };
    /// The item cut at this offset, along the way the view scrolls; none when nothing is cut.
    CutItem ItemCutAt(Vec2 offset);

    void StopMovement();

    bool horizontal = false;
    bool vertical = true;
    bool elastic = true;
    bool inertia = true;
    float wheelStep = 120;
    Event<Vec2> onValueChanged;  ///< with the normalized position
    Event<> onBeginDrag;
    Event<> onEndDrag;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnPointerDown(const PointerEvent&) override { StopMovement(); }
    bool AcceptsDrag(const PointerEvent& event) const override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override;
    void OnWheel(const PointerEvent& event) override;

private:
    bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
    Vec2 Clamped(Vec2 value) const;
    Vec2 LocalPoint(Vec2 screenPoint) const;
    Routine Glide(float seconds);
    void LayOut() override;
    void Coast(float seconds);
    void MoveTo(Vec2 value);
    float Stretched(float wanted, int axis) const;
    void PlaceContent();
    void PlaceThumb();

    Ref<Transform> content;
    Ref<Transform> thumb;  ///< a scroll bar's handle, stretched along its parent
    RoutineHandle gliding;
    std::optional<Vec2> pendingPosition;  ///< normalized, for the first layout
    Vec2 glideTarget{0, 0};
    Vec2 offset{0, 0};
    Vec2 lastOffset{0, 0};
    Vec2 velocity{0, 0};
    Vec2 grabPoint{0, 0};  ///< the point of the content that the finger holds
    bool isDragging = false;
};

}  // namespace corvane::engine
