/*
 * Blends a stretch of filtered texels into a row of the target, in whole-number steps. Positions
 * in the texture carry sixteen fraction bits: what lies above them picks the texel, and the upper
 * eight of them are the share of its neighbour. Positions are clamped to the bitmap, colours are
 * mixed across and then down, tinted unless plain, and laid over what the row holds. Spans may be
 * handed to wider steps where the processor has them; the loops here take four pixels at a time.
 * These loops can leave up to three pixels undone, so a caller has to go on from the x returned.
 */
#include "engine/render/raster/EvenSpans.h"

#include <algorithm>

#include "engine/render/Rasterizer.h"
#include "engine/render/raster/FourPixels.h"
#include "engine/render/raster/PairedSpans.h"
#include "engine/render/raster/TexelBlocks.h"
#include "engine/render/raster/WideSpans.h"
#include "engine/render/raster/WiderSpans.h"

namespace corvane::engine::raster {

// The processor is asked on the first call only and the answer is kept. Off x86-64 the answer is
// no, and no span is handed to the paired steps.
bool EvenSpans::HasPairedSteps() {
#if defined(__x86_64__)
    static const bool hasPairedSteps = __builtin_cpu_supports("ssse3");
    return hasPairedSteps;
#else
    return false;
#endif
}

#if defined(__SSE2__)
int EvenSpans::FillEven(const Triangle& triangle, int u, int uStep, int v, int vStep,
                        const std::array<int, 4>& rgba, int from, int to, uint32_t* row) {
    // Turned, but tinted alike all along: what each pixel reads is worked out one by one, and the
    // blending and tinting four at a time.
    const Bitmap& texels = *triangle.texels;
    // The furthest position is the last texel with no fraction. A pixel clamped there has a share
    // of 0 and so reads no neighbour beyond the edge. For a width of 4 the limit is 3 << 16.
    const int uMost = (texels.width - 1) << 16;
    const int vMost = (texels.height - 1) << 16;
    const __m128i tint = triangle.isPlain ? _mm_setzero_si128() : EvenTint(rgba);
    int x = from;
#if defined(__x86_64__)
    if (HasWideSteps() && texels.width >= 2) {
        // Sixteen at a time where the processor can.
        x = WiderSpans::HasSteps()
                ? WiderSpans::Fill(triangle, u, uStep, v, vStep, tint, from, to, row)
                : WideSpans::Fill(triangle, u, uStep, v, vStep, tint, from, to, row);
        // The loop below steps u and v from where they stand, so they are first moved on to the
        // pixel where the wide steps stopped. Without this the remaining pixels would repeat the
        // texels of the span's start.
        u += uStep * (x - from);
        v += vStep * (x - from);
    } else if (HasPairedSteps() && Rasterizer::isPaired && texels.width >= 2) {
        return PairedSpans::FillEven(triangle, u, uStep, v, vStep, tint, from, to, row);
    }
#endif
    for (; x + 4 <= to; x += 4) {
        std::array<int, 4> across, down;
        std::array<const uint32_t*, 4> upper, lower;
        std::array<int, 4> next;
        for (int k = 0; k < 4; ++k, u += uStep, v += vStep) {
            const int cu = std::clamp(u, 0, uMost);
            const int cv = std::clamp(v, 0, vMost);
            // The neighbour's share in 256ths: a position of 0x28000, which is 2.5 texels, reads
            // column 2 with a share of 128 for column 3.
            across[k] = cu >> 8 & 255;
            down[k] = cv >> 8 & 255;
            upper[k] = texels.Row(cv >> 16) + (cu >> 16);
            // Rows of texels lie one after another without a gap, so the texel below is one width
            // further on. With a share of 0 the same row is read again, which keeps the last row
            // from reading past the end of the bitmap.
            lower[k] = down[k] ? upper[k] + texels.width : upper[k];
            next[k] = across[k] != 0;
        }
        auto fetch = [&](const std::array<const uint32_t*, 4>& at, bool isNext) {
            auto texel = [&](int k) { return static_cast<int>(at[k][isNext ? next[k] : 0]); };
            return Lanes(texel(0), texel(1), texel(2), texel(3));
        };
        const auto [acrossLow, acrossHigh] =
            SharesOfFour(Lanes(across[0], across[1], across[2], across[3]));
        const auto [downLow, downHigh] = SharesOfFour(Lanes(down[0], down[1], down[2], down[3]));
        const __m128i ul = fetch(upper, false), ur = fetch(upper, true);
        const __m128i ll = fetch(lower, false), lr = fetch(lower, true);
        // Across first, then down: each mix drops its lowest eight bits, so another order could
        // give a slightly different colour from the one that other paths work out.
        __m128i low = MixTwo(MixTwo(Low(ul), Low(ur), acrossLow),
                             MixTwo(Low(ll), Low(lr), acrossLow), downLow);
        __m128i high = MixTwo(MixTwo(High(ul), High(ur), acrossHigh),
                              MixTwo(High(ll), High(lr), acrossHigh), downHigh);
        LayFourTinted(low, high, triangle.isPlain, tint, row + x);
    }
    return x;
}

int EvenSpans::FillEvenRows(const Triangle& triangle, int v, const std::array<int, 4>& rgba,
                            int from, int to, uint32_t* row) {
    // What filtering gives each pixel: the two rows' colours, mixed as a level span mixes them.
    const Bitmap& texels = *triangle.texels;
    const int cv = std::clamp(v, 0, (texels.height - 1) << 16);
    const int down = cv >> 8 & 255;
    // One texel stands for its whole row, as the row is of one colour, so no position along the
    // row is needed.
    const uint32_t* upper = texels.Row(cv >> 16) + triangle.firstColumn;
    const uint32_t* lower = down ? upper + texels.width : upper;
    // Two clear colours would leave the row as it is, so the whole span counts as done, the last
    // odd pixels too.
    if ((*upper | *lower) == 0) return to;
    __m128i low = Low(_mm_set1_epi32(static_cast<int>(*upper)));
    if (down) {
        low = MixTwo(low, Low(_mm_set1_epi32(static_cast<int>(*lower))),
                     _mm_set1_epi16(static_cast<short>(down)));
    }
    // A tint factor runs from 1 to 256, so the product fits sixteen bits. A channel of 200 with a
    // tint of 127 gets the factor 128: 25600 >> 8 gives 100.
    if (!triangle.isPlain) low = _mm_srli_epi16(_mm_mullo_epi16(low, EvenTint(rgba)), 8);
#if defined(__x86_64__)
    // Such spans are long, as a patch of colour laid over much of the screen is.
    if (HasWideSteps() && WiderSpans::HasSteps()) {
        WiderSpans::LayEven(low, from, to, row);
        return to;
    }
#endif
    int x = from;
    // Both halves of the four pixels are the same colour, so one register serves as low and high.
    for (; x + 4 <= to; x += 4) LayFour(low, low, row + x);
    return x;
}

int EvenSpans::FillLevel(const Triangle& triangle, int u, int uStep, int v,
                         const std::array<int, 4>& rgba, int from, int to, uint32_t* row) {
    // Every pixel of the span reads the same two rows of texels with the same share of each, and
    // is tinted alike, so only where along the rows each one reads is worked out pixel by pixel.
    const Bitmap& texels = *triangle.texels;
    const int uMost = (texels.width - 1) << 16;
    const int cv = std::clamp(v, 0, (texels.height - 1) << 16);
    const int down = cv >> 8 & 255;
    const uint32_t* upper = texels.Row(cv >> 16);
    const uint32_t* lower = down ? upper + texels.width : upper;
    const __m128i downShares = _mm_set1_epi16(static_cast<short>(down));
    const __m128i tint = triangle.isPlain ? _mm_setzero_si128() : EvenTint(rgba);
    if (HasPairedSteps() && Rasterizer::isPaired && texels.width >= 2) {
        return PairedSpans::FillLevel(triangle, u, uStep, v, upper, lower, down, tint, from, to,
                                      row);
    }
    int x = from;
    for (; x + 4 <= to; x += 4) {
        // When the next eight pixels read nothing but clear texels, they are passed over with the
        // row untouched. Here x moves by four and the loop's own step adds the other four, while u
        // has to move by all eight at once.
        if (triangle.clearBlocks && x + 8 <= to && ReadsOnlyClear(triangle, u, uStep, v, 0, 7)) {
            u += uStep * 8;
            x += 4;
            continue;
        }
        std::array<int, 4> left, right, across;
        for (int k = 0; k < 4; ++k, u += uStep) {
            const int cu = std::clamp(u, 0, uMost);
            across[k] = cu >> 8 & 255;
            left[k] = cu >> 16;
            right[k] = left[k] + (across[k] != 0);
        }
        auto fetch = [&](const uint32_t* texelRow, const std::array<int, 4>& at) {
            return Lanes(static_cast<int>(texelRow[at[0]]), static_cast<int>(texelRow[at[1]]),
                         static_cast<int>(texelRow[at[2]]), static_cast<int>(texelRow[at[3]]));
        };
        const auto [acrossLow, acrossHigh] =
            SharesOfFour(Lanes(across[0], across[1], across[2], across[3]));
        const __m128i ul = fetch(upper, left), ur = fetch(upper, right);
        __m128i low = MixTwo(Low(ul), Low(ur), acrossLow);
        __m128i high = MixTwo(High(ul), High(ur), acrossHigh);
        // With a share of 0 the lower row would add nothing, as mixing gives back the upper colour
        // exactly, so its texels are not fetched.
        if (down) {
            const __m128i ll = fetch(lower, left), lr = fetch(lower, right);
            low = MixTwo(low, MixTwo(Low(ll), Low(lr), acrossLow), downShares);
            high = MixTwo(high, MixTwo(High(ll), High(lr), acrossHigh), downShares);
        }
        LayFourTinted(low, high, triangle.isPlain, tint, row + x);
    }
    return x;
}
#endif

}  // namespace corvane::engine::raster
