#include "engine/render/raster/PairedSpans.h"

#if defined(__x86_64__)
#include <tmmintrin.h>

#include <algorithm>
#include <array>

#include "engine/render/raster/FourPixels.h"
#include "engine/render/raster/TexelBlocks.h"

namespace corvane::engine::raster {

namespace {

/// Two texels side by side, `at[0]` and `at[1]`, mixed in the shares that `shares` holds for each
/// channel: the first's and the second's, in sixteen bits each, in each thirty-two.
__attribute__((target("ssse3"), always_inline)) inline __m128i MixedPair(const uint32_t* at,
                                                                         __m128i shares) {
    // Blue, green, red and alpha of the first, each beside the second's, in sixteen bits.
    const __m128i spread = _mm_setr_epi8(0, -1, 4, -1, 1, -1, 5, -1, 2, -1, 6, -1, 3, -1, 7, -1);
    const __m128i pair = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at));
    return _mm_srli_epi32(_mm_madd_epi16(_mm_shuffle_epi8(pair, spread), shares), 8);
}

/// Two pixels' pairs of texels mixed, the two pixels laid out as `Low` leaves them.
__attribute__((target("ssse3"), always_inline)) inline __m128i MixedPairs(const uint32_t* first,
                                                                          __m128i firstShares,
                                                                          const uint32_t* second,
                                                                          __m128i secondShares) {
    return _mm_packs_epi32(MixedPair(first, firstShares), MixedPair(second, secondShares));
}

/// The steps of an even span, with the two texels side by side that each pixel mixes in each of
/// its rows brought in one load and mixed in one multiply-and-add. `isClear(u, v)` tells whether
/// eight pixels from there read only clear texels.
template <class IsClear>
__attribute__((target("ssse3"))) int FillEvenPaired(const Bitmap& texels, bool isPlain, int u,
                                                    int uStep, int v, int vStep, __m128i tint,
                                                    int from, int to, uint32_t* row,
                                                    const IsClear& isClear) {
    const int uMost = (texels.width - 1) << 16;
    const int vMost = (texels.height - 1) << 16;
    const int lastPair = texels.width - 2;
    int x = from;
    for (; x + 4 <= to; x += 4) {
        if (x + 8 <= to && isClear(u, v)) {
            u += uStep * 8;
            v += vStep * 8;
            x += 4;
            continue;
        }
        std::array<const uint32_t*, 4> upper, lower;
        std::array<int, 4> down;
        __m128i shares[4];
        for (int k = 0; k < 4; ++k, u += uStep, v += vStep) {
            const int cu = std::clamp(u, 0, uMost);
            const int cv = std::clamp(v, 0, vMost);
            int across = cu >> 8 & 255;
            int at = cu >> 16;
            if (at > lastPair) {
                at = lastPair;
                across = 256;
            }
            shares[k] = _mm_set1_epi32(across << 16 | (256 - across));
            down[k] = cv >> 8 & 255;
            upper[k] = texels.Row(cv >> 16) + at;
            lower[k] = down[k] ? upper[k] + texels.width : upper[k];
        }
        const auto [downLow, downHigh] = SharesOfFour(Lanes(down[0], down[1], down[2], down[3]));
        __m128i low = MixTwo(MixedPairs(upper[0], shares[0], upper[1], shares[1]),
                             MixedPairs(lower[0], shares[0], lower[1], shares[1]), downLow);
        __m128i high = MixTwo(MixedPairs(upper[2], shares[2], upper[3], shares[3]),
                              MixedPairs(lower[2], shares[2], lower[3], shares[3]), downHigh);
        LayFourTinted(low, high, isPlain, tint, row + x);
    }
    return x;
}

/// The steps of a level span, with the two texels that each pixel mixes brought in one load
/// and mixed in one multiply-and-add: no texel is fetched alone. `isClear(u)` tells whether eight
/// pixels from there read only clear texels.
template <class IsClear>
__attribute__((target("ssse3"))) int FillLevelPaired(const Bitmap& texels, bool isPlain, int u,
                                                     int uStep, const uint32_t* upper,
                                                     const uint32_t* lower, int down, __m128i tint,
                                                     int from, int to, uint32_t* row,
                                                     const IsClear& isClear) {
    const int uMost = (texels.width - 1) << 16;
    // A pixel on the last texel of a row reads the pair that ends there, all of its second.
    const int lastPair = texels.width - 2;
    const __m128i downShares = _mm_set1_epi16(static_cast<short>(down));
    std::array<int, 4> at;
    __m128i shares[4];
    int x = from;
    for (; x + 4 <= to; x += 4) {
        if (x + 8 <= to && isClear(u)) {
            u += uStep * 8;
            x += 4;
            continue;
        }
        for (int k = 0; k < 4; ++k, u += uStep) {
            const int cu = std::clamp(u, 0, uMost);
            int across = cu >> 8 & 255;
            at[k] = cu >> 16;
            if (at[k] > lastPair) {
                at[k] = lastPair;
                across = 256;
            }
            shares[k] = _mm_set1_epi32(across << 16 | (256 - across));
        }
        // Two pixels to a register, as `Low` and `High` leave them.
        __m128i low = MixedPairs(upper + at[0], shares[0], upper + at[1], shares[1]);
        __m128i high = MixedPairs(upper + at[2], shares[2], upper + at[3], shares[3]);
        if (down) {
            low = MixTwo(low, MixedPairs(lower + at[0], shares[0], lower + at[1], shares[1]),
                         downShares);
            high = MixTwo(high, MixedPairs(lower + at[2], shares[2], lower + at[3], shares[3]),
                          downShares);
        }
        LayFourTinted(low, high, isPlain, tint, row + x);
    }
    return x;
}

}  // namespace

int PairedSpans::FillEven(const Triangle& triangle, int u, int uStep, int v, int vStep,
                          __m128i tint, int from, int to, uint32_t* row) {
    const auto isClear = [&](int atU, int atV) {
        return triangle.clearBlocks && ReadsOnlyClear(triangle, atU, uStep, atV, vStep, 7);
    };
    return FillEvenPaired(*triangle.texels, triangle.isPlain, u, uStep, v, vStep, tint, from, to,
                          row, isClear);
}

int PairedSpans::FillLevel(const Triangle& triangle, int u, int uStep, int v, const uint32_t* upper,
                           const uint32_t* lower, int down, __m128i tint, int from, int to,
                           uint32_t* row) {
    const auto isClear = [&](int atU) {
        return triangle.clearBlocks && ReadsOnlyClear(triangle, atU, uStep, v, 0, 7);
    };
    return FillLevelPaired(*triangle.texels, triangle.isPlain, u, uStep, upper, lower, down, tint,
                           from, to, row, isClear);
}

}  // namespace corvane::engine::raster

#endif
