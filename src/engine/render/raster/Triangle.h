#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/render/Bitmap.h"
#include "engine/support/Geometry.h"

namespace corvane::engine::raster {

class TexelBlocks;

/// A value that changes evenly over the screen.
struct Slope {
    float atOrigin, perX, perY;
};

/// A triangle readied to fill: where it lies, what it reads, and what decides its pixels.
struct Triangle {
    std::array<Vec2, 3> corners;  ///< from top to bottom
    const Bitmap* texels;
    const TexelBlocks* clearBlocks;  ///< for a large one
    /// For one drawn opaque, large enough to hide a tile.
    const TexelBlocks* opaqueBlocks;
    /// The texels that it may read, filtering included, which are sure to be right.
    PixelRect held;
    Slope u, v;
    std::array<Slope, 4> rgba;
    bool isPlain;        ///< opaque white all over: texels are drawn as they are
    bool isOpaque;       ///< of full opacity all over: opaque texels are drawn opaque
    uint64_t signature;  ///< what decides its pixels
    uint32_t age = 0;    ///< for how many frames before this one it has been the same
    /// Whether each row of the texels that it may read is of one colour, as in a patch of
    /// plain colour or a band of a frame drawn long.
    bool isEvenAlongRows = false;
    /// The leftmost of them.
    int firstColumn = 0;
};

/// The upright rectangle round a triangle.
struct Bounds {
    float top, bottom, left, right;

    static Bounds Of(const Triangle& triangle) {
        const auto& [a, b, c] = triangle.corners;
        return {a.y, c.y, std::min({a.x, b.x, c.x}), std::max({a.x, b.x, c.x})};
    }
};

}  // namespace corvane::engine::raster
