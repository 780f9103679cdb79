#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/raster/Shapes.h"
#include "engine/render/raster/Triangle.h"

namespace corvane::engine::raster {

/// Finds, once a frame's triangles are readied, the tiles that each triangle, alone or with the
/// one before it, covers with opaque texels, so that what lies beneath is neither drawn nor
/// counted. Keeps them for this frame; each shape keeps its own while it and the screen stay.
class HiddenTiles {
public:
    void Find(const Shapes& shapes, const Bitmap& target, bool isHiding);

    /// Of triangle `t`, the tiles that it hides with the one before it, from left to right and
    /// top to bottom, each as its index times two, and one more when the one before it is needed
    /// to hide it: what lies beneath either is not drawn there.
    const uint32_t* Begin(std::size_t t) const { return hiding.data() + starts[t]; }
    const uint32_t* End(std::size_t t) const { return hiding.data() + starts[t + 1]; }

private:
    /// Finds those of one triangle, with the one before it if that may hide with it, into
    /// `shape.hides`.
    void FindOf(const Triangle& triangle, const Triangle* before, Bounds bounds, Shape& shape,
                const Bitmap& target);
    /// Whether the texels that the triangle reads for the pixels of `tile` are all opaque.
    static bool IsOpaqueOver(const Triangle& triangle, PixelRect tile);

    std::vector<uint32_t> hiding;
    std::vector<uint32_t> starts;
    /// Of each row of the triangle's tiles, the pixels that it draws, and that it and the one
    /// before it draw together, from the first up to the second of each, once a tile has asked;
    /// or `kUnknown`.
    static constexpr int kUnknown = INT32_MIN;
    /// Pixels that none are.
    static constexpr std::pair<int, int> kNone{INT32_MAX, INT32_MIN};
    std::vector<std::array<int, 4>> rowSpans;
};

}  // namespace corvane::engine::raster
