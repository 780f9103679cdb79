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

/// The first pixel whose centre lies at or past `edge`, held to 0 and `limit`. Asked for each row
/// of each triangle: rounded up by hand, which takes a few steps where `std::ceil` takes a dozen
/// on processors that have no instruction for it.
inline __attribute__((always_inline)) int FirstPixel(float edge, int limit) {
    const float from = Clamped(edge - 0.5f, -1.f, static_cast<float>(limit));
    const int towardZero = static_cast<int>(from);
    const int first = towardZero + (static_cast<float>(towardZero) < from ? 1 : 0);
    return first < 0 ? 0 : first;
}

/// The edges of a triangle with these corners, from top to bottom, as its rows cross them:
/// worked out once for all of its rows.
class Edges {
public:
    explicit Edges(const std::array<Vec2, 3>& corners)
        : across(corners[0], corners[2]),
          upper(corners[0], corners[1]),
          lower(corners[1], corners[2]),
          middle(corners[1].y) {}

    /// Of row `y`, the pixels whose centres lie in the triangle, from the first up to the second.
    /// The row must be one that it reaches.
    inline __attribute__((always_inline)) std::pair<int, int> SpanOf(int y, int width) const {
        const float centre = static_cast<float>(y) + 0.5f;
        const int one = across.Crossing(centre, width);
        const int other =
            centre < middle ? upper.Crossing(centre, width) : lower.Crossing(centre, width);
        return {std::min(one, other), std::max(one, other)};
    }

private:
    struct Edge {
        Edge(Vec2 from, Vec2 to)
            : x(from.x),
              y(from.y),
              width(to.x - from.x),
              height(to.y - from.y),
              isDown(to.y > from.y) {}

        /// The first pixel of the row through `centre` whose centre lies at or right of the edge.
        inline __attribute__((always_inline)) int Crossing(float centre, int limit) const {
            const float at = x + width * (centre - y) / height;
            return FirstPixel(isDown ? at : x, limit);
        }

        float x, y, width, height;
        bool isDown;
    };

    Edge across, upper, lower;
    float middle;
};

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
