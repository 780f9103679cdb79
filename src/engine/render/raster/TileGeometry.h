#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/support/Geometry.h"

namespace corvane::engine::raster {

/// The screen is split into square tiles; a tile is drawn again when what covers it changes.
constexpr int kTileSize = 32;
constexpr float kFixedOne = 65536;

/// Clamps as `std::clamp` does, without checking its bounds: this runs for each row of each
/// triangle, and for each tile it spans.
inline __attribute__((always_inline)) float Clamped(float value, float least, float most) {
    return value < least ? least : most < value ? most : value;
}

inline __attribute__((always_inline)) int FirstPixel(float edge, int limit) {
    return static_cast<int>(Clamped(std::ceil(edge - 0.5f), 0.f, static_cast<float>(limit)));
}

/// Of row `y`, the pixels whose centres lie in the triangle with these corners, from top to
/// bottom: from the first up to the second. The row must be one that it reaches.
inline __attribute__((always_inline)) std::pair<int, int> SpanOf(const std::array<Vec2, 3>& corners,
                                                                 int y, int width) {
    const auto& [a, b, c] = corners;
    const float centre = static_cast<float>(y) + 0.5f;
    auto crossing = [&](Vec2 from, Vec2 to) {
        const float x = from.x + (to.x - from.x) * (centre - from.y) / (to.y - from.y);
        return FirstPixel(to.y > from.y ? x : from.x, width);
    };
    const int one = crossing(a, c);
    const int other = centre < b.y ? crossing(a, b) : crossing(b, c);
    return {std::min(one, other), std::max(one, other)};
}

/// A coordinate in sixteen bits of fraction.
inline int Fixed(float value) {
    return static_cast<int>(std::clamp(value, -8192.f, 8192.f) * kFixedOne);
}

inline __attribute__((always_inline)) int TileOf(float coordinate, int size) {
    return static_cast<int>(Clamped(coordinate, 0.f, static_cast<float>(size - 1))) / kTileSize;
}

/// How many tiles a row of `width` pixels spans.
inline int TileColumns(int width) { return (width + kTileSize - 1) / kTileSize; }

}  // namespace corvane::engine::raster
