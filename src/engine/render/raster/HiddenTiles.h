#pragma once

#include <cstdint>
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
    static void FindOf(const Triangle& triangle, const Triangle* before, Bounds bounds,
                       Shape& shape, const Bitmap& target);
    /// Whether the texels that the triangle reads for the pixels of `tile` are all opaque.
    static bool IsOpaqueOver(const Triangle& triangle, PixelRect tile);

    std::vector<uint32_t> hiding;
    std::vector<uint32_t> starts;
};

}  // namespace corvane::engine::raster
