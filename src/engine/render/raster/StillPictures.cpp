#include "engine/render/raster/StillPictures.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/render/raster/TriangleAges.h"

namespace corvane::engine::raster {

namespace {

/// For how many frames no tile uses a picture kept aside before it gives its memory back.
constexpr uint64_t kFramesToRelease = 300;

}  // namespace

void StillPictures::Fit(const Bitmap& target, int columns, std::size_t tileCount) {
    if (base.width != target.width || base.height != target.height) {
        base = Bitmap(target.width, target.height);
        tileBases.clear();
    }
    tileBases.resize(tileCount);
    ++frames;
    GiveBackUnused(target, columns, tileCount);
}

void StillPictures::PassUndrawn(const Bitmap& target) {
    ++frames;
    GiveBackUnused(target, underColumns, tileBases.size());
}

void StillPictures::GiveBackUnused(const Bitmap& target, int columns, std::size_t tileCount) {
    // The pictures a screen no longer uses are given up, and made again when one needs them.
    auto isUnused = [&](const Bitmap& picture, uint64_t used) {
        return !picture.pixels.empty() &&
               (picture.width != target.width || picture.height != target.height ||
                frames - used > kFramesToRelease);
    };
    if (isUnused(top, topUsed)) {
        top = Bitmap();
        tileTops.clear();
    }
    tileTops.resize(tileCount);
    if (tileMiddles.size() != tileCount) tileMiddles.assign(tileCount, {});
    for (int slot = 0; slot < kMiddles; ++slot) {
        if (!isUnused(middles[slot], middlesUsed[slot])) continue;
        middles[slot] = Bitmap();
        for (auto& layers : tileMiddles) layers[slot] = {};
    }
    if (!under.pixels.empty() && (underColumns != columns ||
                                  static_cast<std::size_t>(under.height) != tileCount * kTileSize ||
                                  frames - underUsed > kFramesToRelease)) {
        under = Bitmap();
        tileUnders.clear();
    }
    tileUnders.resize(tileCount);
    tilesSettled.resize(tileCount);
}

void StillPictures::Settle(std::size_t tile, const Reach& reach, float tileArea) {
    // Most of a tile moves when what moves covers it all, with little standing still above it.
    const bool isMostlyMoving =
        reach.movingArea >= tileArea && reach.stillAboveArea * 2 < reach.movingArea;
    uint32_t& settled = tilesSettled[tile];
    settled = isMostlyMoving ? 0 : std::min(settled + 1, kFramesToKeep);
}

Piece StillPictures::PieceOf(std::size_t tile, const Reach& reach, Run run, const Bitmap& target,
                             bool& isBaseGrowing) {
    TileBase& kept = tileBases[tile];
    if (reach.from == 0) kept = {};
    isBaseGrowing = reach.still.count > kept.count;
    // What lies beneath the first triangle that shows is not drawn.
    const uint32_t from = reach.from > 0 ? reach.from : reach.start;
    Piece piece{run, static_cast<uint32_t>(tile), from, from, reach.from > 0};
    if (isBaseGrowing) {
        // More of what lies beneath has stood still: the base holds it from now on.
        kept = {reach.still.count, reach.still.signature};
        piece = {run, static_cast<uint32_t>(tile), reach.still.end, from, true};
    } else {
        piece.isOverHidden = reach.from == 0 && reach.start > 0;
    }
    // A tile drawn again is copied, as it stands under the first triangle that changed, to its
    // under, which the next frame starts from if nothing beneath that changes.
    TileUnder& beneath = tileUnders[tile];
    const bool isSettled = tilesSettled[tile] >= kFramesToKeep;
    if (!isSettled) {
        beneath.count = 0;
    } else if (reach.underFrom > piece.from && !isBaseGrowing) {
        underUsed = frames;
        piece.from = reach.underFrom;
        piece.held = reach.underFrom;
        piece.isOnUnder = true;
        piece.isOnBase = true;
    } else if (reach.underFrom == 0) {
        beneath.count = 0;
    }
    // What stands still above the last that moves is drawn once into the top, and laid. The same
    // triangles above make the same picture wherever the last that moves ends: one that moves
    // into the tile now and then, just beneath them, leaves it as it is. So does a frame in which
    // nothing moves there, as what moves comes and goes.
    TileLayer& above = tileTops[tile];
    if (reach.movingEnd > 0 && reach.stillAfterCount > 0 && reach.movingEnd >= piece.from) {
        const TileLayer wanted{reach.stillAfterCount, reach.movingEnd, reach.stillAfterSignature};
        if (above.count == wanted.count && above.signature == wanted.signature) {
            if (top.pixels.empty()) top = Bitmap::Blank(target.width, target.height);
            topUsed = frames;
            above.start = wanted.start;
            piece.to = reach.movingEnd;
            piece.isUnderTop = true;
            piece.isTopNew = !std::exchange(above.isDrawn, true);
        } else {
            above = wanted;
        }
    }
    return piece;
}

void StillPictures::Finish(Piece& piece, const Reach& reach, const Bitmap& target, int columns,
                           std::size_t tileCount) {
    KeepMiddles(piece, reach, target);
    KeepUnder(piece, reach, columns, tileCount);
}

void StillPictures::KeepMiddles(Piece& piece, const Reach& reach, const Bitmap& target) {
    // What stands still between what moves is laid in its place.
    // Each middle wanted keeps the slot that holds it, or takes one that holds none; one beneath
    // what the tile is drawn over is kept for when it is needed again.
    auto& layers = tileMiddles[piece.tile];
    std::array<bool, kMiddles> isTaken{};
    std::array<const Reach::Between*, kMiddles> wanted{};
    for (const Reach::Between& between : reach.middles) {
        if (between.count == 0) continue;
        const TileLayer layer{between.count, between.start, between.signature};
        for (int slot = 0; slot < kMiddles; ++slot) {
            if (!isTaken[slot] && layers[slot].IsSame(layer)) {
                isTaken[slot] = true;
                wanted[slot] = &between;
                break;
            }
        }
    }
    for (const Reach::Between& between : reach.middles) {
        if (between.count == 0 || between.start < piece.from ||
            std::ranges::find(wanted, &between) != wanted.end()) {
            continue;
        }
        const int slot = static_cast<int>(std::ranges::find(isTaken, false) - isTaken.begin());
        isTaken[slot] = true;
        layers[slot] = {between.count, between.start, between.signature};
    }
    for (int slot = 0; slot < kMiddles; ++slot) {
        if (!isTaken[slot]) layers[slot] = {};
        if (!wanted[slot] || wanted[slot]->start < piece.from) continue;
        if (middles[slot].pixels.empty()) {
            middles[slot] = Bitmap::Blank(target.width, target.height);
        }
        middlesUsed[slot] = frames;
        piece.middles[piece.middleCount++] = {wanted[slot]->start, wanted[slot]->end, slot,
                                              !std::exchange(layers[slot].isDrawn, true)};
    }
}

void StillPictures::KeepUnder(Piece& piece, const Reach& reach, int columns,
                              std::size_t tileCount) {
    TileUnder& beneath = tileUnders[piece.tile];
    const bool isSettled = tilesSettled[piece.tile] >= kFramesToKeep;
    // Where something changes now and then beneath what changes on every frame, the under stays
    // where it was, and moves down only if it does so for frames running.
    uint32_t underAt = reach.underAt;
    uint64_t underSignature = reach.underSignature;
    beneath.framesBelow = reach.same.count < beneath.wanted ? beneath.framesBelow + 1 : 0;
    if (reach.same.count >= beneath.wanted || beneath.framesBelow > 1) {
        beneath.wanted = reach.same.count;
        underAt = reach.same.end;
        underSignature = reach.same.signature;
    }
    const bool isMiddleAcross = std::ranges::any_of(
        std::span(piece.middles.data(), piece.middleCount),
        [&](const Middle& between) { return between.start < underAt && between.end > underAt; });
    const bool isUnderHeld =
        beneath.count == beneath.wanted && reach.underFrom > 0 && reach.underFrom == underAt;
    if (isSettled && beneath.wanted > 0 && underAt > piece.from && !isMiddleAcross &&
        !isUnderHeld && (!piece.isUnderTop || underAt <= piece.to)) {
        if (under.pixels.empty()) {
            under = Bitmap::Blank(kTileSize, static_cast<int>(tileCount) * kTileSize);
            underColumns = columns;
        }
        underUsed = frames;
        piece.underAt = underAt;
        piece.isUnderNew = true;
        beneath.count = beneath.wanted;
        beneath.signature = underSignature;
    } else if (!isUnderHeld) {
        beneath.count = 0;
    }
}

}  // namespace corvane::engine::raster
