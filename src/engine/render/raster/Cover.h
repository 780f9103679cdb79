#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/raster/Triangle.h"

namespace corvane::engine::raster {

class BandPainter;

/// The picture, over nothing, of the last triangles of the list, which have stayed the same:
/// what stands still above everything that moves (a popup over a map that moves), drawn once and
/// laid over each frame. Kept from frame to frame; brought up to each frame's triangles before
/// its changes are found, and redrawn when those that the list ends with have changed.
class Cover {
public:
    /// Keeps the cover for these triangles, drawn with `seed` into a target of that size, which
    /// is the size of the last one when `isSameSize`.
    void Keep(const std::vector<Triangle>& triangles, uint64_t seed, const Bitmap& target,
              bool isSameSize, BandPainter& painter);

    /// How many triangles at the end of the list it holds.
    std::size_t Count() const { return signatures.size(); }
    bool IsEmpty() const { return signatures.empty(); }
    const Bitmap& Picture() const { return cover; }
    /// Where it is not clear in each tile: all that is laid of it.
    PixelRect ShownIn(std::size_t tile) const { return shown[tile]; }
    /// Whether it is opaque all over the tile.
    bool IsOpaqueOver(std::size_t tile) const { return !signatures.empty() && opaque[tile]; }
    /// Which rows of the tile it is opaque all along, a bit each from the tile's top.
    uint32_t OpaqueRowsOf(std::size_t tile) const {
        return signatures.empty() ? 0 : opaqueRows[tile];
    }
    /// Counts each time it changes, or the screen.
    uint32_t Changes() const { return changes; }

private:
    /// Redraws it with the triangles from `start` on, and finds where it shows in each tile.
    void Draw(const std::vector<Triangle>& triangles, std::size_t start, const Bitmap& target,
              BandPainter& painter);

    Bitmap cover;
    std::vector<uint64_t> signatures;
    std::vector<PixelRect> shown;
    std::vector<uint8_t> opaque;
    std::vector<uint32_t> opaqueRows;
    uint32_t changes = 1;
    /// Of the last frames in which something changed, how many triangles at the end of the list
    /// were as in the frame before.
    std::deque<std::size_t> recentChanges;
    std::vector<uint64_t> lastSignatures;
    uint64_t lastSeed = 0;
};

}  // namespace corvane::engine::raster
