#include "engine/render/raster/HiddenTiles.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/render/raster/Signature.h"
#include "engine/render/raster/TexelBlocks.h"
#include "engine/render/raster/TileGeometry.h"

namespace corvane::engine::raster {

void HiddenTiles::Find(const Shapes& shapes, const Bitmap& target, bool isHiding) {
    const std::vector<Triangle>& triangles = shapes.triangles;
    hiding.clear();
    starts.assign(triangles.size() + 1, 0);
    if (!isHiding) return;
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        starts[t] = static_cast<uint32_t>(hiding.size());
        const Triangle& triangle = triangles[t];
        if (!triangle.opaqueBlocks) continue;
        // A sprite is two triangles, each of which covers only half of the tiles it hides.
        const Triangle* before =
            t > 0 && triangles[t - 1].opaqueBlocks ? &triangles[t - 1] : nullptr;
        const uint64_t signature = SignatureOf(triangle.signature, before ? before->signature : 0,
                                               target.width, target.height);
        Shape& shape = *shapes.triangleShapes[t];
        if (std::exchange(shape.hidingSignature, signature) != signature) {
            shape.hides.clear();
            Bounds bounds = shapes.bounds[t];
            if (before) {
                const Bounds& other = shapes.bounds[t - 1];
                bounds = {std::min(bounds.top, other.top), std::max(bounds.bottom, other.bottom),
                          std::min(bounds.left, other.left), std::max(bounds.right, other.right)};
            }
            if (bounds.right >= 0 && bounds.left <= static_cast<float>(target.width) &&
                bounds.bottom >= 0 && bounds.top <= static_cast<float>(target.height)) {
                FindOf(triangle, before, bounds, shape, target);
            }
        }
        hiding.insert(hiding.end(), shape.hides.begin(), shape.hides.end());
    }
    starts[triangles.size()] = static_cast<uint32_t>(hiding.size());
}

void HiddenTiles::FindOf(const Triangle& triangle, const Triangle* before, Bounds bounds,
                         Shape& shape, const Bitmap& target) {
    const int columns = TileColumns(target.width);
    const int firstRow = TileOf(bounds.top, target.height);
    const int lastRow = TileOf(bounds.bottom, target.height);
    const int lastColumn = TileOf(bounds.right, target.width);
    // Which pixels of a row each draws, as they are filled: the same in every tile that the row
    // crosses, so each row is worked out once, when a tile first asks for it.
    const int firstY = firstRow * kTileSize;
    rowSpans.assign(
        static_cast<std::size_t>(std::min((lastRow + 1) * kTileSize, target.height) - firstY),
        {kUnknown, 0, 0, 0});
    // The rows that each reaches, from the first up to the second.
    const std::pair rows{FirstPixel(triangle.corners[0].y, target.height),
                         FirstPixel(triangle.corners[2].y, target.height)};
    const std::pair otherRows = before ? std::pair{FirstPixel(before->corners[0].y, target.height),
                                                   FirstPixel(before->corners[2].y, target.height)}
                                       : std::pair{0, 0};
    const Edges edges(triangle.corners);
    const Edges otherEdges(before ? before->corners : triangle.corners);
    auto spanOf = [&](const Edges& one, std::pair<int, int> reached, int y)
        __attribute__((always_inline)) {
        if (y < reached.first || y >= reached.second) return std::pair{0, 0};
        return one.SpanOf(y, target.width);
    };
    // Of each row, the pixels that it alone draws, and those that the two draw together, side by
    // side with no pixel between them; `kNone` where they do not.
    auto drawnIn = [&](int y) __attribute__((always_inline))->const std::array<int, 4>& {
        std::array<int, 4>& drawn = rowSpans[y - firstY];
        if (drawn[0] == kUnknown) {
            const auto [first, end] = spanOf(edges, rows, y);
            const auto [otherFirst, otherEnd] =
                before ? spanOf(otherEdges, otherRows, y) : std::pair{0, 0};
            const bool isEmpty = first >= end, isOtherEmpty = otherFirst >= otherEnd;
            std::pair together = kNone;
            if (before && (isEmpty || isOtherEmpty)) {
                if (!isEmpty || !isOtherEmpty) {
                    together = isEmpty ? std::pair{otherFirst, otherEnd} : std::pair{first, end};
                }
            } else if (before && std::max(first, otherFirst) <= std::min(end, otherEnd)) {
                together = {std::min(first, otherFirst), std::max(end, otherEnd)};
            }
            drawn = {first, end, together.first, together.second};
        }
        return drawn;
    };
    // What the rows from `top` up to `bottom` all draw.
    auto drawnInAll = [&](int top, int bottom, int step) __attribute__((always_inline)) {
        std::array<int, 4> all{INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX};
        for (int y = top; y < bottom; y += step) {
            const std::array<int, 4>& drawn = drawnIn(y);
            all = {std::max(all[0], drawn[0]), std::min(all[1], drawn[1]),
                   std::max(all[2], drawn[2]), std::min(all[3], drawn[3])};
        }
        return all;
    };
    // Whether a centre of the pixels from `from` up to `to` lies outside `least` to `most`.
    auto isOutside = [](int from, int to, float least, float most) {
        return static_cast<float>(from) + 0.5f < least || static_cast<float>(to) - 0.5f > most;
    };
    for (int row = firstRow; row <= lastRow; ++row) {
        const int top = row * kTileSize;
        const int bottom = std::min(top + kTileSize, target.height);
        // Only a tile whose pixels' centres all lie within the bounds may be hidden.
        if (isOutside(top, bottom, bounds.top, bounds.bottom)) continue;
        // What every row of these tiles draws, once one of them may be hidden: the same for each.
        std::optional<std::array<int, 4>> whole;
        for (int column = TileOf(bounds.left, target.width); column <= lastColumn; ++column) {
            const int left = column * kTileSize;
            const int right = std::min(left + kTileSize, target.width);
            if (isOutside(left, right, bounds.left, bounds.right)) continue;
            auto covers = [&](const std::array<int, 4>& drawn, bool isAlone) {
                return drawn[isAlone ? 0 : 2] <= left && drawn[isAlone ? 1 : 3] >= right;
            };
            // The first and last rows first: most tiles that are not covered fail there.
            const std::array<int, 4> drawn =
                whole ? *whole : drawnInAll(top, bottom, std::max(bottom - 1 - top, 1));
            const PixelRect tile{left, top, right - left, bottom - top};
            if (!(covers(drawn, true) || covers(drawn, false)) || !IsOpaqueOver(triangle, tile)) {
                continue;
            }
            if (!whole) whole = drawnInAll(top, bottom, 1);
            const bool isAlone = covers(*whole, true), isPair = covers(*whole, false);
            if (!isAlone && !isPair) continue;
            const auto index = static_cast<uint32_t>(row * columns + column) * 2;
            if (isAlone) {
                shape.hides.push_back(index);
            } else if (IsOpaqueOver(*before, tile)) {
                shape.hides.push_back(index + 1);
            }
        }
    }
}

bool HiddenTiles::IsOpaqueOver(const Triangle& triangle, PixelRect tile) {
    // Coordinates change evenly over the screen: the texels read for the pixels of the tile lie
    // between those of its corners' pixels, and each reads the texels right of and below it.
    const Vec2 origin = triangle.corners[0];
    float uLeast = 1e9f, uMost = -1e9f, vLeast = 1e9f, vMost = -1e9f;
    for (const float y : {tile.y + 0.5f, tile.y + tile.height - 0.5f}) {
        for (const float x : {tile.x + 0.5f, tile.x + tile.width - 0.5f}) {
            const float u = triangle.u.atOrigin + triangle.u.perX * (x - origin.x) +
                            triangle.u.perY * (y - origin.y);
            const float v = triangle.v.atOrigin + triangle.v.perX * (x - origin.x) +
                            triangle.v.perY * (y - origin.y);
            uLeast = std::min(uLeast, u);
            uMost = std::max(uMost, u);
            vLeast = std::min(vLeast, v);
            vMost = std::max(vMost, v);
        }
    }
    // Far out, where coordinates are held to their range, nothing is sure.
    constexpr float kFarthest = 8000;
    if (!(uLeast > -kFarthest && uMost < kFarthest && vLeast > -kFarthest && vMost < kFarthest)) {
        return false;
    }
    // With a texel more each way, lest rounding reach one more.
    auto within = [](float least, float most, int first, int size) {
        return std::pair{std::max(static_cast<int>(std::floor(least)) - 2, first),
                         std::min(static_cast<int>(std::floor(most)) + 3, first + size - 1)};
    };
    const PixelRect& held = triangle.held;
    auto [left, right] = within(uLeast, uMost, held.x, held.width);
    const auto [top, bottom] = within(vLeast, vMost, held.y, held.height);
    // Rows of one colour each are read at their first texel.
    if (triangle.isEvenAlongRows) {
        if (triangle.firstColumn < held.x) return false;
        left = std::min(left, triangle.firstColumn);
    }
    if (left > right || top > bottom) return false;
    return triangle.opaqueBlocks->IsOpaque(left, top, right, bottom);
}

}  // namespace corvane::engine::raster
