#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Enum.h"
#include "engine/scene/Component.h"
#include "engine/support/Geometry.h"

namespace corvane::engine {

/// The shape in which an object can be hit by a pointer or found by a point query: its rectangle,
/// grown by `padding`. It stops taps even if nothing handles them.
class Collider : public Component {
    COMPONENT(Collider, Component, shape, padding, layer)

public:
    MEMBER_ENUM(Shape, Box, Ellipse);

    bool Contains(Vec2 worldPoint) const;

    /// The enabled colliders at a point of the world, topmost first; of any layer if none is named.
    static std::vector<Ref<Collider>> AllAt(Vec2 worldPoint, std::string_view layer = {});
    static Ref<Collider> At(Vec2 worldPoint, std::string_view layer = {});

    Shape shape = Shape::Box;
    float padding = 0;
    std::string layer;
};

}  // namespace corvane::engine
