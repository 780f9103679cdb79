#include "engine/render/raster/TriangleFill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include "engine/render/raster/Spans.h"
#include "engine/render/raster/TileGeometry.h"

namespace corvane::engine::raster {

namespace {

/// A row of pixels finds the texels of the row above near already where it reads each texel row
/// no more than this many texels to the side of where that row read it, and that row read this
/// many times more texel rows than lie between the two.
constexpr float kNearAside = 4;
constexpr float kRowsReadBefore = 4;

/// The whole number at or below `value`, held to a billion each way: asked for each row of the
/// art that is foreseen, where `std::floor` takes a dozen steps on processors that have no
/// instruction for it.
int Floored(float value) {
    const float held = Clamped(value, -1e9f, 1e9f);
    const int towardZero = static_cast<int>(held);
    return towardZero - (static_cast<float>(towardZero) > held ? 1 : 0);
}

}  // namespace

void TriangleFill::Fill(const Triangle& triangle, const Band& band, Bitmap& target) {
    const auto& [a, b, c] = triangle.corners;
    if (a.y > band.bottom || c.y < band.top) return;
    const float leftmost = std::min({a.x, b.x, c.x});
    const float rightmost = std::max({a.x, b.x, c.x});
    // The runs that its bounds reach, which lie from left to right: only those are gone through
    // for each of its rows.
    const auto first = std::ranges::find_if(
        band.runs, [&](const Run& run) { return leftmost <= static_cast<float>(run.right); });
    const auto last = std::find_if(first, band.runs.end(), [&](const Run& run) {
        return rightmost < static_cast<float>(run.left);
    });
    if (first == last) return;
    const std::span<const Run> runs(first, last);
    const int end = FirstPixel(c.y, band.bottom);
    // Scaled or turned art is read a row of texels or more further down for each row of pixels,
    // each new one from far memory: the next row's are asked for while this one is drawn. A
    // picture small enough to stay near, or one read from a few texels, is not foreseen. Nor is a
    // long span of art turned well away from the rows: it reads many texel rows, and the next row
    // of pixels reads most of the same ones, each a few texels to the side.
    constexpr std::size_t kMostTexelsKeptNear = 64 * 1024;
    const bool isAhead =
        triangle.texels->pixels.size() > kMostTexelsKeptNear && !triangle.isEvenAlongRows &&
        (!triangle.isPlain || triangle.u.perX != 1 || triangle.v.perX != 0 || triangle.v.perY != 1);
    // Along a row of pixels, |v.perX| texel rows are read for each pixel; the next row reads its
    // own |v.perY| rows further down, each |u.perX v.perY - u.perY v.perX| / |v.perX| texels to
    // the side of where this row read it.
    const float rowsAlong = std::abs(triangle.v.perX);
    const float rowsDown = std::abs(triangle.v.perY);
    const float pixelArea =
        std::abs(triangle.u.perX * triangle.v.perY - triangle.u.perY * triangle.v.perX);
    const bool isTurnedNear = pixelArea < kNearAside * rowsAlong;
    auto isNear = [&](int from, int to) {
        return isTurnedNear &&
               rowsAlong * static_cast<float>(to - from) >= kRowsReadBefore * rowsDown;
    };
    // Art drawn larger than it is, and not turned, reads along one or two rows of texels, and the
    // next row of pixels often reads the same ones: they are near already.
    const bool isLevel = Fixed(triangle.v.perX) == 0;
    auto isSameRows = [&](int y) {
        const float v =
            triangle.v.atOrigin + triangle.v.perY * (static_cast<float>(y) + 0.5f - a.y);
        return Floored(v + triangle.v.perY) == Floored(v);
    };
    const Spans::Steps steps = Spans::StepsOf(triangle);
    const Foresight ahead = isAhead ? ForesightOf(triangle) : Foresight{};
    const Edges edges(triangle.corners);
    for (int y = std::max(band.top, FirstPixel(a.y, band.bottom)); y < end; ++y) {
        const auto [left, right] = edges.SpanOf(y, target.width);
        for (const Run& run : runs) {
            if (run.left >= right) break;
            const int from = std::max(left, run.left);
            const int to = std::min(right, run.right);
            if (from >= to) continue;
            if (isAhead && y + 1 < end && !isNear(from, to) && !(isLevel && isSameRows(y))) {
                Foresee(triangle, ahead, y + 1, from, to);
            }
            Spans::Fill(triangle, steps, y, left, from, to, target.Row(y));
        }
    }
}

TriangleFill::Foresight TriangleFill::ForesightOf(const Triangle& triangle) {
    const Bitmap& texels = *triangle.texels;
    const int64_t uStep = Fixed(triangle.u.perX);
    const int64_t vStep = Fixed(triangle.v.perX);
    // A point each sixteen texels across or each two rows down, whichever comes first: each
    // point brings near the row it reads and the next.
    constexpr int64_t kLine = 16 << 16;
    constexpr int64_t kRows = 2 << 16;
    const int64_t across = std::abs(uStep) > kLine / 256 ? kLine / std::abs(uStep) : 256;
    const int64_t down = std::abs(vStep) > kRows / 256 ? kRows / std::abs(vStep) : 256;
    // The upper row is held one short of the last, so that the next is always there to ask for.
    return {uStep,
            vStep,
            std::max<int64_t>(1, std::min(across, down)),
            int64_t{texels.width - 1} << 16,
            int64_t{std::max(texels.height - 2, 0)} << 16,
            texels.height > 1 ? texels.width : 0};
}

void TriangleFill::Foresee(const Triangle& triangle, const Foresight& ahead, int y, int from,
                           int to) {
    const Bitmap& texels = *triangle.texels;
    const Vec2 offset = Vec2{from + 0.5f, y + 0.5f} - triangle.corners[0];
    auto start = [&](const Slope& s) {
        return int64_t{Fixed(s.atOrigin + s.perX * offset.x + s.perY * offset.y)};
    };
    const int64_t every = ahead.every;
    const int64_t uEach = ahead.uStep * every, vEach = ahead.vStep * every;
    int64_t u = start(triangle.u), v = start(triangle.v);
    for (int64_t x = from; x < to + every; x += every, u += uEach, v += vEach) {
        const auto column = static_cast<int>(std::clamp(u, int64_t{0}, ahead.uMost) >> 16);
        const auto upper = static_cast<int>(std::clamp(v, int64_t{0}, ahead.vMost) >> 16);
        const uint32_t* texel = texels.Row(upper) + column;
        __builtin_prefetch(texel);
        __builtin_prefetch(texel + ahead.next);
    }
}

}  // namespace corvane::engine::raster
