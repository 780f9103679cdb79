#include "engine/render/raster/Cover.h"

#include <algorithm>
#include <atomic>

#include "engine/render/raster/BandPainter.h"
#include "engine/render/raster/TileGeometry.h"
#include "engine/support/Workers.h"

namespace corvane::engine::raster {

namespace {

/// For how many frames that change something the end of the list stays the same before the cover
/// grows to hold more of it. Frames in which nothing changes do not count, so that what moves in
/// steps now and then keeps the cover above it.
constexpr std::size_t kFramesToGrowCover = 30;

}  // namespace

void Cover::Keep(const std::vector<Triangle>& triangles, uint64_t seed, const Bitmap& target,
                 bool isSameSize, BandPainter& painter) {
    auto commonStart = [&](const std::vector<uint64_t>& kept) {
        std::size_t count = 0;
        while (count < kept.size() && count < triangles.size() &&
               triangles[count].signature == kept[count]) {
            ++count;
        }
        return count;
    };
    auto commonEnd = [&](const std::vector<uint64_t>& kept) {
        std::size_t count = 0;
        while (count < kept.size() && count < triangles.size() &&
               triangles.rbegin()[count].signature == kept.rbegin()[count]) {
            ++count;
        }
        return count;
    };
    const bool isSameScreen = seed == lastSeed && isSameSize;
    const std::size_t common = isSameScreen ? commonStart(lastSignatures) : 0;
    const std::size_t commonAtEnd = isSameScreen ? commonEnd(lastSignatures) : 0;
    if (!isSameScreen) recentChanges.clear();
    const bool isStill =
        isSameScreen && common == triangles.size() && lastSignatures.size() == triangles.size();
    if (!isStill) {
        recentChanges.push_back(commonAtEnd);
        if (recentChanges.size() > kFramesToGrowCover) recentChanges.pop_front();
    }
    // What none of the recent changes reached at the end of the list.
    std::size_t stillAtEnd = triangles.size();
    for (const std::size_t frame : recentChanges) stillAtEnd = std::min(stillAtEnd, frame);

    // What stands still above everything that moves is drawn once into the cover, over nothing,
    // and laid over each frame. Blending it at once may round a channel by a step or two
    // otherwise than blending its triangles in turn would.
    const std::size_t most = triangles.size() - std::min(triangles.size(), common + 1);
    if (!isSameScreen || cover.width != target.width || cover.height != target.height ||
        commonEnd(signatures) < signatures.size() || signatures.size() >= triangles.size()) {
        if (!isSameScreen || !signatures.empty()) ++changes;
        signatures.clear();
    }
    const std::size_t steadyFrames = signatures.empty() ? 2 : kFramesToGrowCover;
    if (stillAtEnd > signatures.size() && stillAtEnd <= most && stillAtEnd < triangles.size() &&
        recentChanges.size() >= steadyFrames) {
        Draw(triangles, triangles.size() - stillAtEnd, target, painter);
    }
    lastSignatures.clear();
    for (const Triangle& triangle : triangles) lastSignatures.push_back(triangle.signature);
    lastSeed = seed;
}

void Cover::Draw(const std::vector<Triangle>& triangles, std::size_t start, const Bitmap& target,
                 BandPainter& painter) {
    if (cover.width != target.width || cover.height != target.height) {
        cover = Bitmap(target.width, target.height);
    }
    ++changes;
    signatures.clear();
    std::vector<Band> whole;
    for (int top = 0; top < target.height; top += kTileSize) {
        const Run all{0, target.width};
        whole.push_back({top,
                         std::min(top + kTileSize, target.height),
                         {all},
                         {{all, 0, static_cast<uint32_t>(start), 0, false}}});
    }
    Workers::RunEverywhere(painter.PaintBands(whole, triangles.size(), 0, nullptr, cover),
                           static_cast<int>(whole.size()));
    // And where each tile of it is clear or opaque, a row of tiles to each thread.
    const int columns = TileColumns(target.width);
    shown.assign(whole.size() * columns, {});
    opaque.assign(whole.size() * columns, false);
    opaqueRows.assign(whole.size() * columns, 0);
    std::atomic<std::size_t> nextRow = 0;
    Workers::RunEverywhere(
        [&] {
            for (std::size_t row; (row = nextRow++) < whole.size();) {
                const Band& band = whole[row];
                for (int column = 0; column < columns; ++column) {
                    const int left = column * kTileSize;
                    const PixelRect tile{left, band.top, std::min(kTileSize, target.width - left),
                                         band.bottom - band.top};
                    const std::size_t index = row * columns + column;
                    shown[index] = BandPainter::Shown(cover, tile, opaqueRows[index]);
                    opaque[index] = BandPainter::IsEveryRow(opaqueRows[index], tile.height);
                }
            }
        },
        static_cast<int>(whole.size()));
    for (std::size_t t = start; t < triangles.size(); ++t) {
        signatures.push_back(triangles[t].signature);
    }
}

}  // namespace corvane::engine::raster
