#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/raster/Triangle.h"

namespace corvane::engine::raster {

class TexelBlocks;

/// What a triangle's corners and page decide before its texels are read, and the triangle
/// last readied from them: both kept for the next frame, in which most corners are as they
/// were. What is worked out of the triangle later in a frame, where it reaches and what it
/// hides, is kept here too while it stays the same.
struct Shape {
    std::array<DrawList::PixelVertex, 3> given{};  ///< as the list gave them
    const Texture* texture = nullptr;
    unsigned destroyedCount = 0;
    bool isFlat = true;  ///< too thin to draw
    int level = 0;
    PixelRect reach{};
    Slope u{}, v{};  ///< in fractions of the page
    float span = 0;
    float uLeast = 0, uMost = 0, vLeast = 0, vMost = 0;
    float area = 0;
    /// The texels it was last readied over, and what that gave.
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    unsigned editCount = 0;
    bool isReady = false;
    Triangle ready{};
    /// Of the tiles that its bounds span on the screen, `tiles`, a bit for each that it may
    /// change a pixel of, row after row: worked out when the changes are first found after
    /// it is readied anew, so that what stands still is looked at once.
    PixelRect tiles{};
    std::vector<uint64_t> reachedTiles;
    bool isFootprintKnown = false;
    /// The tiles that it hides with the one before it, as `HiddenTiles` holds them, while both
    /// and the screen are as they were (`hidingSignature`).
    uint64_t hidingSignature = 0;
    std::vector<uint32_t> hides;
    /// The blocks of the page that `blocksHeld` was looked at in, while `Shapes` keeps every
    /// blocks it had then (`blocksKept`) and the texels are those it was looked at over.
    TexelBlocks* blocks = nullptr;
    uint64_t blocksKept = 0;
    const uint32_t* blocksPixels = nullptr;
    unsigned blocksEditCount = 0, blocksDestroyedCount = 0;
    PixelRect blocksHeld{};

    /// Brings the shape up to these corners, working it out again only if they changed.
    void Follow(std::array<const DrawList::PixelVertex*, 3> corners, const Texture& texture);
};

}  // namespace corvane::engine::raster
