#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Drawable.h"

namespace corvane::engine {

/// The shape in which an object can be hit by a pointer or found by a point query: its rectangle,
/// grown by `padding`. It stops taps even if nothing handles them. It is unseen, but sorted
/// like a picture.
class Collider : public Drawable {
    COMPONENT(Collider, Drawable, shape, padding, layer)

public:
    MEMBER_ENUM(Shape, Box, Ellipse);

    /// Its rectangle or, on an object with no size, that of the sprite; with the padding.
    Rect LocalBounds() const;
    bool Contains(Vec2 worldPoint) const;
    void Draw(DrawList&) override {}

    /// The enabled colliders at a point of the world, topmost first; of any layer if none is named.
    static std::vector<Ref<Collider>> AllAt(Vec2 worldPoint, std::string_view layer = {});
    static Ref<Collider> At(Vec2 worldPoint, std::string_view layer = {});

    Shape shape = Shape::Box;
    float padding = 0;
    std::string layer;
};

}  // namespace corvane::engine
