/*
 * Folds each component's settings into the draw state passed down: tints and alphas multiply, grey
 * once set stays set, and clips intersect.
 */
#include "engine/render/DrawGroup.h"

#include <algorithm>

#include "engine/reflect/Serialize.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawOrder.h"

namespace corvane::engine {

REGISTER(DrawGroup);
REGISTER(ClipRect);
REGISTER(SortingGroup);

void SortingGroup::SetSortAtRoot(bool value) {
    if (std::exchange(sortAtRoot, value) != value) DrawOrder::Invalidate();
}

void DrawGroup::Modify(DrawState& state) const {
    state.tint = state.tint * tint;
    state.tint.a *= alpha;
    state.isGrey |= isGrey;
}

void ClipRect::Modify(DrawState& state) const {
    const Rect world = RawObject().RawTransform().WorldRect();
    // The clip is kept in screen space, so a world-space rectangle goes through the view first.
    const Matrix view = state.isScreenSpace ? Matrix() : Camera::ViewMatrix();
    state.clip = state.clip.Intersection(view.Bounds(world));
}

}  // namespace corvane::engine
