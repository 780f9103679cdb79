/*
 * Draws a triangle one row at a time by stepping texel coordinates and tint as fixed-point numbers
 * whose whole part starts at bit 16. The steps are worked out once per triangle; each span then
 * takes the quickest way that suits it: texels laid as they are, evenly tinted runs, groups of
 * four, and single pixels for the rest. Each stage stops at some x and the next goes on from
 * there, so coordinates and tint must stand at that x at every handover.
 */
#include "engine/render/raster/Spans.h"

#include <algorithm>

#include "engine/render/Rasterizer.h"
#include "engine/render/raster/EvenSpans.h"
#include "engine/render/raster/FourPixels.h"
#include "engine/render/raster/Pixel.h"
#include "engine/render/raster/TileGeometry.h"
#include "engine/render/raster/WideSpans.h"
#include "engine/render/raster/WiderSpans.h"

namespace corvane::engine::raster {

// For a plain triangle the loop never runs: both flags stay true and the tint zero, so it takes
// the evenly tinted way too.
Spans::Steps Spans::StepsOf(const Triangle& triangle) {
    Steps steps{Fixed(triangle.u.perX), Fixed(triangle.v.perX), {}, true, true, {}};
    for (int i = 0; i < 4 && !triangle.isPlain; ++i) {
        const Slope& channel = triangle.rgba[i];
        steps.rgba[i] = Fixed(channel.perX);
        // Where it does not change over the screen, a span's start adds nothing to it.
        steps.isFlatTint &= channel.perX == 0 && channel.perY == 0;
        steps.tint[i] = Fixed(channel.atOrigin);
    }
    // Judged on the fixed-point steps, not the slopes: a slope too slight to make a step counts as
    // even along a row, while isFlatTint stays false and each row works out its own start.
    steps.isEvenTint = steps.rgba == std::array{0, 0, 0, 0};
    return steps;
}

void Spans::Fill(const Triangle& triangle, const Steps& steps, int y, int left, int from, int to,
                 uint32_t* row) {
    const Vec2 offset = Vec2{left + 0.5f, y + 0.5f} - triangle.corners[0];
    auto start = [&](const Slope& s) {
        return Fixed(s.atOrigin + s.perX * offset.x + s.perY * offset.y);
    };
    const Bitmap& texels = *triangle.texels;
    // The start is worked out at the span's left edge and moved on by whole steps: with left 10
    // and from 64, by 54. Starting afresh at 64 could round differently from the unbroken span and
    // show where its parts meet.
    const int skipped = from - left;
    const int uStep = steps.u;
    const int vStep = steps.v;
    int u = start(triangle.u) + uStep * skipped;
    int v = start(triangle.v) + vStep * skipped;
    // Nothing is clamped on this way, so the run must lie inside the page: from texel 3, ten
    // pixels need a width of at least 13. The source pointer is moved back by from, since
    // LayTexels indexes it by x.
    if (triangle.isPlain && uStep == kFixedOne && vStep == 0 && ((u | v) & 0xffff) == 0 && u >= 0 &&
        (u >> 16) + (to - from) <= texels.width && v >= 0 && (v >> 16) < texels.height) {
        // Texel for pixel: what filtering would give is the texel itself.
        LayTexels(texels.Row(v >> 16) + (u >> 16) - from, from, to, row);
        return;
    }
    // Opaque white all over, the tint is neither asked for nor changes.
    const std::array<int, 4>& rgbaStep = steps.rgba;
    std::array<int, 4> rgba = steps.tint;
    for (int i = 0; i < 4 && !steps.isFlatTint; ++i) {
        rgba[i] = start(triangle.rgba[i]) + rgbaStep[i] * skipped;
    }
    int x = from;
#if defined(__SSE2__)
    if (Rasterizer::isVectorised && steps.isEvenTint) {
        // Eight at a time is quicker than reading along one row four at a time.
        x = triangle.isEvenAlongRows && vStep == 0
                ? EvenSpans::FillEvenRows(triangle, v, rgba, from, to, row)
            : vStep == 0 && !EvenSpans::HasWideSteps()
                ? EvenSpans::FillLevel(triangle, u, uStep, v, rgba, from, to, row)
                : EvenSpans::FillEven(triangle, u, uStep, v, vStep, rgba, from, to, row);
        // The tint needs no such move, as all its steps are zero here.
        u += uStep * (x - from);
        v += vStep * (x - from);
    }
    if (Rasterizer::isVectorised) {
        x = FillTinted(triangle, u, uStep, v, vStep, rgba, rgbaStep, x, to, row);
    }
#endif
    for (; x < to; ++x, u += uStep, v += vStep) {
        Wide source = Sample(texels, u, v);
        if (!triangle.isPlain) {
            source = Tinted(source, rgba);
            for (int i = 0; i < 4; ++i) rgba[i] += rgbaStep[i];
        }
        // Alpha stands above three channels of sixteen bits: a source of zero leaves the pixel
        // alone, alpha 255 replaces it, and anything else is blended.
        if (source != 0) row[x] = source >> 48 == 255 ? Narrow(source) : Over(source, row[x]);
    }
}

void Spans::LayTexels(const uint32_t* source, int from, int to, uint32_t* row) {
    int x = from;
#if defined(__SSE2__)
    if (Rasterizer::isVectorised) {
#if defined(__x86_64__)
        if (EvenSpans::HasWideSteps()) {
            if (WiderSpans::HasSteps()) x = WiderSpans::Lay(source, x, to, row);
            x = WideSpans::Lay(source, x, to, row);
        }
#endif
        for (; x + 4 <= to; x += 4) LayFour(source + x, row + x);
    }
#endif
    for (; x < to; ++x) LayOne(source[x], row + x);
}

#if defined(__SSE2__)
int Spans::FillTinted(const Triangle& triangle, int& u, int uStep, int& v, int vStep,
                      std::array<int, 4>& rgba, const std::array<int, 4>& rgbaStep, int from,
                      int to, uint32_t* row) {
    const Bitmap& texels = *triangle.texels;
    // Clamped coordinates end exactly on the last texel, with no fraction, which keeps the
    // neighbours to the right and below from being read past the edge.
    const int uMost = (texels.width - 1) << 16;
    const int vMost = (texels.height - 1) << 16;
    int x = from;
    for (; x + 4 <= to; x += 4) {
        // Where each pixel reads and how much of each texel, one by one; then the blending.
        std::array<uint32_t, 4> upperLeft, upperRight, lowerLeft, lowerRight, across, down;
        std::array<std::array<short, 4>, 4> tints;
        for (int k = 0; k < 4; ++k, u += uStep, v += vStep) {
            const int cu = std::clamp(u, 0, uMost);
            const int cv = std::clamp(v, 0, vMost);
            // The top eight bits of the fraction: 2.75 is 0x2C000, so texel 2 is mixed with texel
            // 3 at a share of 192 in 256.
            across[k] = cu >> 8 & 255;
            down[k] = cv >> 8 & 255;
            const uint32_t* upper = texels.Row(cv >> 16) + (cu >> 16);
            const uint32_t* lower = down[k] ? upper + texels.width : upper;
            const int next = across[k] ? 1 : 0;
            upperLeft[k] = upper[0];
            upperRight[k] = upper[next];
            lowerLeft[k] = lower[0];
            lowerRight[k] = lower[next];
            if (triangle.isPlain) continue;
            // In the order of the channels in memory: blue, green, red, alpha.
            for (int channel = 0; channel < 4; ++channel) {
                // One is added so that a full tint of 255 becomes 256, and the later shift by 8
                // gives the channel back unchanged. The clamp catches tints stepped past either
                // end.
                tints[k][channel] = static_cast<short>(
                    std::clamp(rgba[std::array{2, 1, 0, 3}[channel]] >> 16, 0, 255) + 1);
            }
            for (int i = 0; i < 4; ++i) rgba[i] += rgbaStep[i];
        }
        auto load = [](const std::array<uint32_t, 4>& pixels) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels.data()));
        };
        const __m128i ul = load(upperLeft), ur = load(upperRight);
        const __m128i ll = load(lowerLeft), lr = load(lowerRight);
        auto sampled = [&](auto half, int k) {
            const __m128i sideways = Shares(across[k], across[k + 1]);
            return MixTwo(MixTwo(half(ul), half(ur), sideways),
                          MixTwo(half(ll), half(lr), sideways), Shares(down[k], down[k + 1]));
        };
        __m128i low = sampled(Low, 0);
        __m128i high = sampled(High, 2);
        if (!triangle.isPlain) {
            auto tint = [&](__m128i pixels, int k) {
                const __m128i factors = _mm_set_epi16(tints[k + 1][3], tints[k + 1][2],
                                                      tints[k + 1][1], tints[k + 1][0], tints[k][3],
                                                      tints[k][2], tints[k][1], tints[k][0]);
                // A channel of 255 gives at most 255 * 256 = 65280, which fits sixteen bits
                // unsigned; the shift must be logical, as the top bit can be set.
                return _mm_srli_epi16(_mm_mullo_epi16(pixels, factors), 8);
            };
            low = tint(low, 0);
            high = tint(high, 2);
        }
        LayFour(low, high, row + x);
    }
    return x;
}
#endif

}  // namespace corvane::engine::raster
