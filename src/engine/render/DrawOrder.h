#pragma once

#include <span>

#include "engine/render/Drawable.h"

namespace corvane::engine {

/// The enabled drawables from back to front: what is drawn, and what a point can hit.
class DrawOrder {
public:
    struct Item {
        Drawable* drawable;
        const DrawState* state;  ///< of its groups, without its own colour
    };

    /// Up to date as of this call, and valid until the scene changes.
    static std::span<const Item> Current();
    /// Has the order worked out again. Changes to the tree and to a `Sortable` do this already.
    static void Invalidate();
};

}  // namespace corvane::engine
