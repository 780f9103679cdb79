#pragma once

#include "engine/scene/Component.h"
#include "engine/support/Geometry.h"

namespace corvane::engine {

/// Every object's place and rectangle, in design pixels: x right, y down, degrees clockwise.
///
/// Anchors are fractions of the parent's rectangle, (0,0) its top left. The pivot is the fraction
/// of this rectangle that sits at the position; it is the local origin.
class Transform final : public Component {
    COMPONENT(Transform, Component, Named("pos", position), size, scale, rotation, pivot, anchorMin,
              anchorMax)

public:
    /// The pivot's offset from the anchors: with the default anchors, from the parent's centre.
    Vec2 Position() const { return position; }
    void SetPosition(Vec2 value) { Change(position, value); }
    /// The pivot in the parent's own space.
    Vec2 LocalPosition() const { return AnchorPoint() + position; }
    void SetLocalPosition(Vec2 value) { SetPosition(value - AnchorPoint()); }
    Vec2 WorldPosition() const { return ToWorld({0, 0}); }
    void SetWorldPosition(Vec2 value);

    Vec2 Scale() const { return scale; }
    void SetScale(Vec2 value) { Change(scale, value); }
    void SetScale(float value) { SetScale({value, value}); }
    Vec2 WorldScale() const;
    float Rotation() const { return rotation; }
    void SetRotation(float degrees);
    float WorldRotation() const;

    /// The rectangle's real size.
    Vec2 Size() const { return LocalSize(); }
    void SetSize(Vec2 value) { SetSizeDelta(value - AnchorSpan()); }
    /// The size beyond what the anchors span; the size itself unless they stretch.
    Vec2 SizeDelta() const { return size; }
    void SetSizeDelta(Vec2 value) { Change(size, value); }
    void SetPivot(Vec2 value) { Change(pivot, value); }
    Vec2 AnchorMin() const { return anchorMin; }
    Vec2 AnchorMax() const { return anchorMax; }
    void SetAnchors(Vec2 min, Vec2 max);
    /// Keeps this distance from the edges that the anchors touch.
    void SetMargin(const Insets& margin);

    /// The rectangle round the pivot, in this object's own space.
    Rect LocalRect() const;
    /// The upright box round the rectangle, in world space.
    Rect WorldRect() const;
    const Matrix& WorldMatrix() const {
        if (isStale) Refresh();
        return world;
    }
    Vec2 ToWorld(Vec2 localPoint) const { return WorldMatrix().Apply(localPoint); }
    Vec2 ToLocal(Vec2 worldPoint) const { return WorldMatrix().Inverse().Apply(worldPoint); }

    /// Drops what is cached here and below; for code that writes the fields by reflection.
    void Invalidate();

private:
    void Change(Vec2& field, Vec2 value) {
        if (field == value) return;
        field = value;
        Invalidate();
    }
    Vec2 LocalSize() const {
        if (isStale) Refresh();
        return realSize;
    }
    const Transform* ParentTransform() const;
    Vec2 AnchorPoint() const;
    Vec2 AnchorSpan() const;
    void Refresh() const;

    Vec2 position{0, 0};
    Vec2 size{0, 0};
    Vec2 scale{1, 1};
    float rotation = 0;
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};

    mutable Matrix world;
    mutable Vec2 realSize{0, 0};
    mutable bool isStale = true;
};

}  // namespace corvane::engine
