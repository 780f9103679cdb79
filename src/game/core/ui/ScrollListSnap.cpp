/*
 * Glides a scroll view to an offset with a linear tween, and offers free functions that test how
 * much of an item is in view and find the offset that brings it to the left edge.
 */
#include "game/core/ui/ScrollListSnap.h"

namespace corvane::ui {

REGISTER(ScrollListSnap);

void ScrollListSnap::SnapTo(Vec2 offset) {
    const Vec2 start = scrollView->Offset();
    const auto move = [this, start, offset](float t) {
        scrollView->SetOffset(Lerp(start, offset, t));
    };
    // Two tweens must not write the offset at once. The new one starts from wherever the list had
    // got to.
    glide.Kill();
    glide = Tween::Value(0, 1, time, {this, move}).SetEase(Ease::Linear);
}

int CountCornersVisibleFrom(AnyObject item, const ScrollView& view) {
    // Adds up four yes-or-no tests in world space, so an item cut by the window's right edge alone
    // scores 2.
    const Rect window = view.GetTransform()->WorldRect();
    const Rect rect = item.Get()->GetTransform()->WorldRect();
    return window.Contains(rect.Min()) + window.Contains({rect.Right(), rect.y}) +
           window.Contains(rect.Max()) + window.Contains({rect.x, rect.Bottom()});
}

bool IsFullyVisibleFrom(AnyObject item, const ScrollView& view) {
    return item.Get()->IsActive() && CountCornersVisibleFrom(item, view) == 4;
}

bool IsVisibleFrom(AnyObject item, const ScrollView& view) {
    return item.Get()->IsActive() && CountCornersVisibleFrom(item, view) > 0;
}

Vec2 GetSnapToPosition(ScrollView& view, AnyObject item) {
    // The rectangles read below are only right once pending layout is done.
    LayoutElement::LayOutNow(&view);
    const Vec2 corner = view.Content()->ToLocal(item.Get()->GetTransform()->WorldRect().Min());
    return {corner.x - view.Content()->LocalRect().x, 0};
}

}  // namespace corvane::ui
