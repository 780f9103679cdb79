/*
 * Finds which colliders lie under a point of the world. `AllAt` walks the draw order from its end,
 * so the topmost comes first, and asks `Contains`, which tests the point in the object's own space
 * against `LocalBounds`.
 */
#include "engine/input/Collider.h"

#include <ranges>

#include "engine/reflect/Serialize.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/CachedCast.h"

namespace corvane::engine {

REGISTER(Collider);

Rect Collider::LocalBounds() const {
    Rect bounds = RawObject().RawTransform().LocalRect();
    if (bounds.IsEmpty()) {
        if (const auto sprite = GetComponent<SpriteRenderer>()) bounds = sprite->LocalBounds();
    }
    // Negative insets grow the rectangle: a padding of 10 makes 100 by 40 into 120 by 60.
    return Insets{-padding, -padding, -padding, -padding}.Shrink(bounds);
}

bool Collider::Contains(Vec2 worldPoint) const {
    const Rect bounds = LocalBounds();
    const Vec2 point = RawObject().RawTransform().ToLocal(worldPoint);
    if (bounds.IsEmpty() || !bounds.Contains(point)) return false;
    // Dividing by the size makes the ellipse a circle of radius 0.5. At 200 by 100, a point 80
    // right of the centre gives 0.4 and hits; a corner gives 0.71 and misses. The check for empty
    // bounds above keeps the divisor from being zero.
    return shape == Shape::Box || glm::length((point - bounds.Center()) / bounds.Size()) <= 0.5f;
}

std::vector<Ref<Collider>> Collider::AllAt(Vec2 worldPoint, std::string_view layer) {
    std::vector<Ref<Collider>> found;
    for (const DrawOrder::Item& item : DrawOrder::Current() | std::views::reverse) {
        auto* collider = CachedCast<Collider>(item.drawable);
        if (!collider || (!layer.empty() && collider->layer != layer)) continue;
        if (collider->Contains(worldPoint)) found.emplace_back(collider);
    }
    return found;
}

Ref<Collider> Collider::At(Vec2 worldPoint, std::string_view layer) {
    const auto found = AllAt(worldPoint, layer);
    return found.empty() ? nullptr : found.front();
}

}  // namespace corvane::engine
