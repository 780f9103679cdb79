#pragma once

#include <array>
#include <cstdint>

#include "engine/render/raster/Shape.h"
#include "engine/render/raster/Triangle.h"

namespace corvane::engine::raster {

/// Which of the tiles that a triangle's bounds span it may change a pixel of: those its
/// corners reach, where what it reads there is not all clear. The square corners of a
/// picture that turns or pulses sweep over tiles that it leaves as they were. Asked as the
/// changes are found, of a triangle that spans more than one tile.
class Footprint {
public:
    explicit Footprint(const Triangle& triangle);
    bool Reaches(int column, int row, const Bounds& bounds) const;

    /// The bits of the shape's `reachedTiles` for its triangle, which spans these tiles:
    /// worked out again only when the triangle or the tiles changed.
    static const uint64_t* TilesReached(const Triangle& triangle, Shape& shape, PixelRect tiles);

private:
    const Triangle& triangle;
    /// Of each side: a point is within it where x * across + y * down + offset >= 0.
    std::array<std::array<float, 3>, 3> sides{};
};

}  // namespace corvane::engine::raster
