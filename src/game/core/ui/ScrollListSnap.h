#pragma once

#include "engine/animation/Tween.h"
#include "engine/ui/ScrollView.h"
#include "game/core/Core.h"

namespace corvane::ui {

/// Glides a list to a place at an even pace, in game time.
class ScrollListSnap : public Component {
    COMPONENT(ScrollListSnap, Component, scrollView, time)

public:
    /// To a `ScrollView::Offset`.
    void SnapTo(Vec2 offset);
    void SnapToCenter(AnyObject item) { SnapTo(scrollView->OffsetToCenter(item)); }

private:
    Ref<ScrollView> scrollView;
    float time = 1;
    Tween glide;
};

int CountCornersVisibleFrom(AnyObject item, const ScrollView& view);
/// An inactive item is never visible.
bool IsFullyVisibleFrom(AnyObject item, const ScrollView& view);
bool IsVisibleFrom(AnyObject item, const ScrollView& view);
/// The offset that brings an item to the left edge of a sideways list.
Vec2 GetSnapToPosition(ScrollView& view, AnyObject item);

}  // namespace corvane::ui
