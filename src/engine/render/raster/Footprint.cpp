/*
 * Works out which tiles a triangle may change, and keeps the answer as bits in its shape. A tile
 * is ruled out when it lies wholly beyond one side of the triangle, or when the texels read there
 * are all clear. Both tests take in slightly more than is needed, so a tile may be kept needlessly
 * rather than lost.
 */
#include "engine/render/raster/Footprint.h"

#include <algorithm>
#include <cmath>

#include "engine/render/raster/TexelBlocks.h"
#include "engine/render/raster/TileGeometry.h"

namespace corvane::engine::raster {

// Only the tiles are compared here, so whoever changes the triangle has to clear
// `isFootprintKnown`, or the old bits are given out again. The pointer leads into the shape's own
// vector and holds until that is next refilled.
const uint64_t* Footprint::TilesReached(const Triangle& triangle, Shape& shape, PixelRect tiles) {
    if (shape.isFootprintKnown && shape.tiles == tiles) return shape.reachedTiles.data();
    shape.isFootprintKnown = true;
    shape.tiles = tiles;
    // A bit for each tile, rounded up to whole words: 65 tiles take two. Bits run along each row
    // of tiles in turn, so bit 70 is bit 6 of the second word.
    shape.reachedTiles.assign((static_cast<std::size_t>(tiles.width) * tiles.height + 63) / 64, 0);
    const Footprint footprint(triangle);
    const Bounds bounds = Bounds::Of(triangle);
    int bit = 0;
    for (int row = tiles.y; row < tiles.y + tiles.height; ++row) {
        for (int column = tiles.x; column < tiles.x + tiles.width; ++column, ++bit) {
            if (footprint.Reaches(column, row, bounds)) {
                shape.reachedTiles[bit >> 6] |= uint64_t{1} << (bit & 63);
            }
        }
    }
    return shape.reachedTiles.data();
}

Footprint::Footprint(const Triangle& triangle) : triangle(triangle) {
    const auto& [a, b, c] = triangle.corners;
    const float turn = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    // Corners may run either way round; the sign turns the sides so that inside is positive. A
    // triangle with no area gets sides of all zeros, which rule out no tile.
    const float inward = turn > 0 ? 1.f : turn < 0 ? -1.f : 0.f;
    for (int i = 0; i < 3; ++i) {
        const Vec2 from = triangle.corners[i];
        const Vec2 to = triangle.corners[(i + 1) % 3];
        const float across = (from.y - to.y) * inward;
        const float down = (to.x - from.x) * inward;
        sides[i] = {across, down, -(across * from.x + down * from.y)};
    }
}

bool Footprint::Reaches(int column, int row, const Bounds& bounds) const {
    // The part of the tile within the bounds, and a pixel more round it, lest rounding reach one
    // more: a point at its middle, and how far it spreads each way.
    constexpr float kMargin = 1;
    const float left = std::max(static_cast<float>(column * kTileSize), bounds.left) - kMargin;
    const float right =
        std::min(static_cast<float>((column + 1) * kTileSize), bounds.right) + kMargin;
    const float top = std::max(static_cast<float>(row * kTileSize), bounds.top) - kMargin;
    const float bottom =
        std::min(static_cast<float>((row + 1) * kTileSize), bounds.bottom) + kMargin;
    const float x = (left + right) / 2, y = (top + bottom) / 2;
    const float wide = (right - left) / 2, high = (bottom - top) / 2;
    for (const auto& [across, down, offset] : sides) {
        // The largest value that the side takes anywhere in the box: below zero, the whole box is
        // outside. For a side at x = 10 facing right, with a slope of 1, a box centred on 5 that
        // spreads 4 gives 5 - 10 + 4 = -1.
        if (across * x + down * y + offset + std::abs(across) * wide + std::abs(down) * high < 0) {
            return false;
        }
    }
    if (!triangle.clearBlocks) return true;
    // The texels read there, with their neighbours that filtering mixes in, and one more each
    // way, of those that it reads at all.
    const Vec2 corner = triangle.corners[0];
    const PixelRect& reads = triangle.held;
    // A middle of 20 with a reach of 3.5 gives texels 15 to 25. Clamping comes before the cast, so
    // that a far-off coordinate still fits an int.
    auto spread = [&](const Slope& s, int least, int size) {
        const float middle = s.atOrigin + s.perX * (x - corner.x) + s.perY * (y - corner.y);
        const float reach = std::abs(s.perX) * wide + std::abs(s.perY) * high;
        const auto lowest = static_cast<float>(least);
        const auto most = static_cast<float>(least + size - 1);
        return std::pair{
            static_cast<int>(std::clamp(std::floor(middle - reach) - 1, lowest, most)),
            static_cast<int>(std::clamp(std::floor(middle + reach) + 2, lowest, most))};
    };
    const auto [firstColumn, lastColumn] = spread(triangle.u, reads.x, reads.width);
    const auto [firstRow, lastRow] = spread(triangle.v, reads.y, reads.height);
    return !triangle.clearBlocks->IsClear(
        *triangle.texels,
        {firstColumn, firstRow, lastColumn - firstColumn + 1, lastRow - firstRow + 1});
}

}  // namespace corvane::engine::raster
