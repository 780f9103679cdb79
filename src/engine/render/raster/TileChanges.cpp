#include "engine/render/raster/TileChanges.h"

#include <algorithm>
#include <bit>

#include "engine/render/raster/Footprint.h"
#include "engine/render/raster/Signature.h"
#include "engine/render/raster/TileGeometry.h"
#include "engine/render/raster/TriangleAges.h"

namespace corvane::engine::raster {

/// What one triangle adds to what a tile is reached by. This is gone through for every triangle
/// over every tile it spans: the tiles' records are reached directly, their sizes being those of
/// the screen's tiles.
struct TileReacher {
    const Triangle* triangles;
    const Bounds* bounds;
    uint64_t* signatures;
    Reach* reaches;
    const StillPictures::TileBase* bases;
    const StillPictures::TileUnder* unders;
    std::size_t coverStart;
    uint64_t seed;

    inline __attribute__((always_inline)) void Add(std::size_t t, std::size_t tile, int column,
                                                   int row) const {
        const Triangle& triangle = triangles[t];
        const bool isBelowCover = t < coverStart;
        const bool isStill = isBelowCover && triangle.age >= kFramesToKeep;
        const auto after = static_cast<uint32_t>(t + 1);
        uint64_t& signature = signatures[tile];
        signature = Mixed(signature, triangle.signature);
        Reach& reach = reaches[tile];
        ++reach.count;
        reach.isStillSoFar &= isStill;
        if (reach.isStillSoFar) reach.still = {reach.count, signature, after};
        const StillPictures::TileBase& kept = bases[tile];
        if (reach.count == kept.count && isBelowCover && signature == kept.signature) {
            reach.from = after;
        }
        reach.isSameSoFar &= isBelowCover && triangle.age > 0;
        if (reach.isSameSoFar) reach.same = {reach.count, signature, after};
        const StillPictures::TileUnder& beneath = unders[tile];
        if (reach.count == beneath.count && isBelowCover && signature == beneath.signature) {
            reach.underFrom = after;
        }
        if (isBelowCover && reach.count == std::max(beneath.wanted, 1u)) {
            reach.underAt = after;
            reach.underSignature = signature;
        }
        // Above what the base may hold, what has stood still is kept by the tile's top, or by its
        // middles between what moves.
        if (!isBelowCover || reach.isStillSoFar) return;
        AddAbove(t, reach, isStill, column, row);
    }

    inline __attribute__((always_inline)) void AddAbove(std::size_t t, Reach& reach, bool isStill,
                                                        int column, int row) const {
        const Bounds& each = bounds[t];
        const float tileLeft = static_cast<float>(column * kTileSize);
        const float tileTop = static_cast<float>(row * kTileSize);
        const float area =
            std::max(0.f,
                     std::min(each.right, tileLeft + kTileSize) - std::max(each.left, tileLeft)) *
            std::max(0.f, std::min(each.bottom, tileTop + kTileSize) - std::max(each.top, tileTop));
        // About half of what it spans.
        (isStill ? reach.stillAboveArea : reach.movingArea) += area / 2;
        if (isStill) {
            ++reach.stillAfterCount;
            reach.stillAfterSignature = Mixed(reach.stillAfterSignature, triangles[t].signature);
            reach.stillAfterArea += area;
            return;
        }
        auto& least = *std::ranges::min_element(reach.middles, {}, &Reach::Between::area);
        if (reach.stillAfterCount > 0 && reach.stillAfterArea > least.area) {
            least = {reach.stillAfterCount, reach.stillAfterSignature, reach.stillAfterArea,
                     std::max(reach.movingEnd, reach.still.end), static_cast<uint32_t>(t)};
        }
        reach.movingEnd = static_cast<uint32_t>(t + 1);
        reach.stillAfterCount = 0;
        reach.stillAfterSignature = seed;
        reach.stillAfterArea = 0;
    }
};

void TileChanges::Find(uint64_t seed, std::size_t coverStart, const Bitmap& target) {
    columns = TileColumns(target.width);
    const int rows = (target.height + kTileSize - 1) / kTileSize;
    const std::size_t tileCount = static_cast<std::size_t>(columns) * rows;
    tileSignatures.assign(tileCount, seed);
    reaches.assign(tileCount, {});
    still.Fit(target, columns, tileCount);
    tilesHidden.resize(tileCount);
    ReachAll(seed, coverStart, target);

    const bool isWhole = target.pixels.data() != lastTarget || target.width != lastWidth ||
                         target.height != lastHeight ||
                         lastTileSignatures.size() != tileSignatures.size();
    bands.clear();
    changes.clear();
    // The changes that reach down to the top of the band, so that a run below one of the same
    // width lengthens it: the window takes fewer, taller areas.
    std::vector<std::size_t> open;
    for (int row = 0; row < rows; ++row) {
        Band band = BandOf(row, isWhole, target);
        JoinChanges(band, open);
        if (!band.runs.empty()) bands.push_back(std::move(band));
    }
    std::swap(tileSignatures, lastTileSignatures);
    lastTarget = target.pixels.data();
    lastWidth = target.width;
    lastHeight = target.height;
}

void TileChanges::ReachAll(uint64_t seed, std::size_t coverStart, const Bitmap& target) {
    const auto width = static_cast<float>(target.width);
    const auto height = static_cast<float>(target.height);
    const TileReacher reacher{shapes.triangles.data(),
                              shapes.bounds.data(),
                              tileSignatures.data(),
                              reaches.data(),
                              still.Bases(),
                              still.Unders(),
                              coverStart,
                              seed};
    for (std::size_t t = 0; t < shapes.triangles.size(); ++t) {
        const Bounds& bounds = shapes.bounds.data()[t];
        if (bounds.right < 0 || bounds.left > width || bounds.bottom < 0 || bounds.top > height) {
            continue;
        }
        const int firstColumn = TileOf(bounds.left, target.width);
        const int firstRow = TileOf(bounds.top, target.height);
        const PixelRect tiles{firstColumn, firstRow,
                              TileOf(bounds.right, target.width) - firstColumn + 1,
                              TileOf(bounds.bottom, target.height) - firstRow + 1};
        // What one triangle does to a tile touches only that tile's records: the tiles that it
        // hides start afresh first, and then it is added to those that it reaches.
        HideBeneath(reacher, t, tiles);
        if (tiles.width == 1 && tiles.height == 1) {
            reacher.Add(t, static_cast<std::size_t>(firstRow) * columns + firstColumn, firstColumn,
                        firstRow);
            continue;
        }
        const uint64_t* const reached =
            Footprint::TilesReached(shapes.triangles[t], *shapes.triangleShapes[t], tiles);
        // Only the tiles whose bits are set, row by row.
        for (int row = 0; row < tiles.height; ++row) {
            const int first = row * tiles.width, end = first + tiles.width;
            const std::size_t rowStart =
                static_cast<std::size_t>(firstRow + row) * columns + firstColumn;
            for (int word = first >> 6; word <= (end - 1) >> 6; ++word) {
                const int low = std::max(first - word * 64, 0);
                const int high = std::min(end - word * 64, 64);
                uint64_t bits = reached[word] >> low;
                if (high - low < 64) bits &= (uint64_t{1} << (high - low)) - 1;
                for (; bits != 0; bits &= bits - 1) {
                    const int column = word * 64 + low + std::countr_zero(bits) - first;
                    reacher.Add(t, rowStart + column, firstColumn + column, firstRow + row);
                }
            }
        }
    }
}

void TileChanges::HideBeneath(const TileReacher& reacher, std::size_t t, PixelRect tiles) const {
    // The tiles that it hides, from left to right and top to bottom, of those its bounds span.
    // Above the cover too, so that what is hidden does not change as the cover grows: what the
    // cover holds is laid over the tile whole.
    for (const uint32_t* hides = hidden.Begin(t); hides != hidden.End(t); ++hides) {
        const std::size_t tile = *hides >> 1;
        const auto row = static_cast<int>(tile / columns);
        const auto column = static_cast<int>(tile % columns);
        if (row < tiles.y || row >= tiles.y + tiles.height || column < tiles.x ||
            column >= tiles.x + tiles.width) {
            continue;
        }
        // What lay beneath is hidden: the tile starts afresh from it, or from the one before it.
        const bool isWithBefore = *hides & 1;
        reacher.signatures[tile] = reacher.seed;
        reacher.reaches[tile] = {};
        reacher.reaches[tile].start = static_cast<uint32_t>(isWithBefore ? t - 1 : t);
        if (isWithBefore) reacher.Add(t - 1, tile, column, row);
    }
}

Band TileChanges::BandOf(int row, bool isWhole, const Bitmap& target) {
    Band band{row * kTileSize, std::min((row + 1) * kTileSize, target.height), {}, {}};
    for (int column = 0; column < columns; ++column) {
        const std::size_t tile = static_cast<std::size_t>(row) * columns + column;
        const float tileArea = static_cast<float>(
            std::min(kTileSize, target.width - column * kTileSize) * (band.bottom - band.top));
        still.Settle(tile, reaches[tile], tileArea);
        if (!isWhole && tileSignatures[tile] == lastTileSignatures[tile]) continue;
        const int left = column * kTileSize;
        const Run run{left, std::min(left + kTileSize, target.width)};
        if (!band.runs.empty() && band.runs.back().right == left) {
            band.runs.back().right = run.right;
        } else {
            band.runs.push_back(run);
        }
        AddTile(band, tile, run, isWhole, target);
    }
    return band;
}

void TileChanges::AddTile(Band& band, std::size_t tile, Run run, bool isWhole,
                          const Bitmap& target) {
    const Reach& reach = reaches[tile];
    bool isBaseGrowing = false;
    Piece& piece = band.pieces.emplace_back(still.PieceOf(tile, reach, run, target, isBaseGrowing));
    // Under a cover, or a top, opaque all over it, a tile shows only what they hold: once it has
    // been drawn so, it is left as it is while they stay.
    const bool isHidden = cover.IsOpaqueOver(tile) ||
                          (piece.isUnderTop && !piece.isTopNew && still.TopOf(tile).isOpaque);
    if (!isWhole && isHidden && !isBaseGrowing && !piece.isTopNew &&
        tilesHidden[tile] == cover.Changes()) {
        band.pieces.pop_back();
        if (band.runs.back().left == run.left) {
            band.runs.pop_back();
        } else {
            band.runs.back().right = run.left;
        }
        return;
    }
    tilesHidden[tile] = isHidden ? cover.Changes() : 0;
    still.Finish(piece, reach, target, columns, tileSignatures.size());
}

void TileChanges::JoinChanges(const Band& band, std::vector<std::size_t>& open) {
    // The window takes only the tiles that changed.
    std::vector<std::size_t> reaching;
    for (const Run& run : band.runs) {
        const auto above = std::ranges::find_if(open, [&](std::size_t i) {
            return changes[i].x == run.left && changes[i].width == run.right - run.left;
        });
        if (above != open.end()) {
            changes[*above].height += band.bottom - band.top;
            reaching.push_back(*above);
        } else {
            changes.push_back({run.left, band.top, run.right - run.left, band.bottom - band.top});
            reaching.push_back(changes.size() - 1);
        }
    }
    std::swap(open, reaching);
}

}  // namespace corvane::engine::raster
