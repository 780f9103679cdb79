#include "engine/render/raster/WiderSpans.h"

#if defined(__x86_64__)
#include <immintrin.h>

#include "engine/render/raster/TexelBlocks.h"

namespace corvane::engine::raster {

namespace {

#define WIDER __attribute__((target("avx512f,avx512bw"), always_inline)) inline

// Each 128 bits of a register hold four pixels as in an even span four at a time: `WiderLow`
// leaves the first two of each four in sixteen bits a channel, `WiderHigh` the other two, and
// packing the two again puts all sixteen back in their places.
WIDER __m512i WiderLow(__m512i pixels) {
    return _mm512_unpacklo_epi8(pixels, _mm512_setzero_si512());
}
WIDER __m512i WiderHigh(__m512i pixels) {
    return _mm512_unpackhi_epi8(pixels, _mm512_setzero_si512());
}

/// One share for each pixel, spread over its four channels as `WiderLow` and `WiderHigh` lay
/// them out.
struct SixteenShares {
    __m512i low, high;
};
WIDER SixteenShares WiderShares(__m512i each) {
    const __m512i twice = _mm512_packs_epi32(each, each);
    const __m512i pairs = _mm512_unpacklo_epi16(twice, twice);
    return {_mm512_unpacklo_epi32(pairs, pairs), _mm512_unpackhi_epi32(pairs, pairs)};
}

WIDER __m512i WiderMix(__m512i a, __m512i b, __m512i share) {
    const __m512i rest = _mm512_sub_epi16(_mm512_set1_epi16(256), share);
    return _mm512_srli_epi16(
        _mm512_add_epi16(_mm512_mullo_epi16(a, rest), _mm512_mullo_epi16(b, share)), 8);
}

WIDER __m512i WiderOver(__m512i source, __m512i behind) {
    const __m512i alpha = _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(source, 0xff), 0xff);
    const __m512i rest = _mm512_sub_epi16(_mm512_set1_epi16(256), alpha);
    return _mm512_add_epi16(source, _mm512_srli_epi16(_mm512_mullo_epi16(behind, rest), 8));
}

/// Tints sixteen pixels, laid out as `WiderLow` and `WiderHigh` leave them, unless they are plain,
/// and lays those that are `shown` over `*row`: clear ones leave their pixels, and sixteen opaque
/// ones are simply written. Pixels not shown are neither read nor written.
WIDER void LaySixteen(__m512i first, __m512i second, bool isPlain, __m512i tint, __mmask16 shown,
                      uint32_t* row) {
    if (!isPlain) {
        first = _mm512_srli_epi16(_mm512_mullo_epi16(first, tint), 8);
        second = _mm512_srli_epi16(_mm512_mullo_epi16(second, tint), 8);
    }
    const __m512i pixels = _mm512_packus_epi16(first, second);
    const __m512i opaque = _mm512_set1_epi32(static_cast<int>(0xff000000));
    const __mmask16 notClear = _mm512_test_epi32_mask(pixels, pixels);
    const __mmask16 isOpaque = _mm512_cmpge_epu32_mask(pixels, opaque);
    if (shown != 0xffff) {
        // The end of a span, opaque wherever it is shown: nothing behind shows through.
        if ((isOpaque & shown) == shown) {
            _mm512_mask_storeu_epi32(row, shown, pixels);
            return;
        }
        const __m512i behind = _mm512_maskz_loadu_epi32(shown, row);
        const __m512i laid = _mm512_packus_epi16(WiderOver(first, WiderLow(behind)),
                                                 WiderOver(second, WiderHigh(behind)));
        _mm512_mask_storeu_epi32(row, shown & notClear, laid);
        return;
    }
    if (isOpaque == 0xffff) {
        _mm512_storeu_si512(row, pixels);
        return;
    }
    const __m512i behind = _mm512_loadu_si512(row);
    const __m512i laid = _mm512_packus_epi16(WiderOver(first, WiderLow(behind)),
                                             WiderOver(second, WiderHigh(behind)));
    _mm512_storeu_si512(row, _mm512_mask_blend_epi32(notClear, behind, laid));
}

/// Of the thirty-two texels side by side from `texel` on, or the sixteen when `isNarrow`, those
/// at `left` and at `right`.
WIDER void PickPairs(const uint32_t* texel, bool isNarrow, __m512i left, __m512i right,
                     __m512i& picked, __m512i& next) {
    const __m512i low = _mm512_loadu_si512(texel);
    if (isNarrow) {
        picked = _mm512_permutexvar_epi32(left, low);
        next = _mm512_permutexvar_epi32(right, low);
        return;
    }
    const __m512i high = _mm512_loadu_si512(texel + 16);
    picked = _mm512_permutex2var_epi32(low, left, high);
    next = _mm512_permutex2var_epi32(low, right, high);
}

/// The steps of `FillSixteen` for sixteen pixels at `cu`, `cv`, clamped to the picture, which
/// `read` bounds, that read from no more than three rows of texels and their next, within
/// thirty-two texels side by side, as a picture level or turned a little does: the texels are
/// loaded together and each pixel's picked out of them. Returns whether they did.
WIDER bool FillNearlyLevel(const Bitmap& texels, bool isPlain, const TexelsRead& read, __m512i cu,
                           __m512i cv, __m512i tint, __mmask16 shown, uint32_t* row) {
    const int first = read.left;
    const int top = read.top;
    const bool isNarrow = read.right - first < 15;
    const __m512i one = _mm512_set1_epi32(1);
    const __m512i bytes = _mm512_set1_epi32(255);
    const __m512i down = _mm512_and_si512(_mm512_srli_epi32(cv, 8), bytes);
    // One row down where the share down is not zero: never below the last, where it is zero.
    const __mmask16 isDown = _mm512_test_epi32_mask(down, down);
    const int rows = read.bottom - top + 1 + (isDown != 0);
    // What is loaded of the last row may run on past its end, but not past the picture's.
    const auto end =
        static_cast<std::size_t>(top + rows - 1) * texels.width + first + (isNarrow ? 16 : 32);
    if (read.right - first >= 31 || rows > 4 || end > texels.pixels.size()) return false;
    const __m512i across = _mm512_and_si512(_mm512_srli_epi32(cu, 8), bytes);
    const __m512i left = _mm512_sub_epi32(_mm512_srli_epi32(cu, 16), _mm512_set1_epi32(first));
    // One texel on where the share across is not zero.
    const __m512i right =
        _mm512_mask_add_epi32(left, _mm512_test_epi32_mask(across, across), left, one);
    const __m512i upperRow = _mm512_sub_epi32(_mm512_srli_epi32(cv, 16), _mm512_set1_epi32(top));
    const __m512i lowerRow = _mm512_mask_add_epi32(upperRow, isDown, upperRow, one);
    __m512i ul, ur;
    PickPairs(texels.Row(top) + first, isNarrow, left, right, ul, ur);
    __m512i ll = ul, lr = ur;
    for (int r = 1; r < rows; ++r) {
        __m512i picked, next;
        PickPairs(texels.Row(top + r) + first, isNarrow, left, right, picked, next);
        const __m512i at = _mm512_set1_epi32(r);
        const __mmask16 isUpper = _mm512_cmpeq_epi32_mask(upperRow, at);
        const __mmask16 isLower = _mm512_cmpeq_epi32_mask(lowerRow, at);
        ul = _mm512_mask_blend_epi32(isUpper, ul, picked);
        ur = _mm512_mask_blend_epi32(isUpper, ur, next);
        ll = _mm512_mask_blend_epi32(isLower, ll, picked);
        lr = _mm512_mask_blend_epi32(isLower, lr, next);
    }
    const auto [acrossLow, acrossHigh] = WiderShares(across);
    const auto [downLow, downHigh] = WiderShares(down);
    LaySixteen(WiderMix(WiderMix(WiderLow(ul), WiderLow(ur), acrossLow),
                        WiderMix(WiderLow(ll), WiderLow(lr), acrossLow), downLow),
               WiderMix(WiderMix(WiderHigh(ul), WiderHigh(ur), acrossHigh),
                        WiderMix(WiderHigh(ll), WiderHigh(lr), acrossHigh), downHigh),
               isPlain, tint, shown, row);
    return true;
}

/// The pairs of texels side by side from `at` on, for sixteen pixels, each fetched as one and
/// mixed in its pixel's `shares` (those of the first to the fourth pixel of each four), laid out as
/// `WiderLow` and `WiderHigh` leave them.
WIDER SixteenShares WiderPairs(const long long* base, __m512i at, const __m512i (&shares)[4]) {
    // The first two pixels of each four, then the other two, as the registers' quarters hold them.
    const __m512i inHalves =
        _mm512_permutexvar_epi64(_mm512_setr_epi64(0, 2, 4, 6, 1, 3, 5, 7), at);
    const __m512i low = _mm512_i32gather_epi64(_mm512_castsi512_si256(inHalves), base, 4);
    const __m512i high = _mm512_i32gather_epi64(_mm512_extracti64x4_epi64(inHalves, 1), base, 4);
    // Blue, green, red and alpha of a pair's first texel, each beside the second's, in sixteen
    // bits: of the first pair in each quarter, and of the second.
    const __m512i spreadFirst = _mm512_broadcast_i32x4(
        _mm_setr_epi8(0, -1, 4, -1, 1, -1, 5, -1, 2, -1, 6, -1, 3, -1, 7, -1));
    const __m512i spreadSecond = _mm512_broadcast_i32x4(
        _mm_setr_epi8(8, -1, 12, -1, 9, -1, 13, -1, 10, -1, 14, -1, 11, -1, 15, -1));
    auto mixed = [&](__m512i pairs, const __m512i& firstShares, const __m512i& secondShares)
        __attribute__((target("avx512f,avx512bw"), always_inline)) {
        return _mm512_srli_epi16(
            _mm512_packus_epi32(
                _mm512_madd_epi16(_mm512_shuffle_epi8(pairs, spreadFirst), firstShares),
                _mm512_madd_epi16(_mm512_shuffle_epi8(pairs, spreadSecond), secondShares)),
            8);
    };
    return {mixed(low, shares[0], shares[1]), mixed(high, shares[2], shares[3])};
}

/// The steps of `FillSixteen` for sixteen pixels at `cu`, `cv`, clamped to the picture, whose
/// texels are fetched from wherever they lie.
WIDER void FillScattered(const Bitmap& texels, bool isPlain, __m512i cu, __m512i cv, __m512i tint,
                         __mmask16 shown, uint32_t* row) {
    // A pixel on the last texel of a row reads the pair that ends there, all of its second.
    const __m512i lastPair = _mm512_set1_epi32(texels.width - 2);
    const __m512i whole = _mm512_set1_epi32(256);
    const __m512i bytes = _mm512_set1_epi32(255);
    const __m512i width = _mm512_set1_epi32(texels.width);
    const auto* base = reinterpret_cast<const long long*>(texels.pixels.data());
    const __m512i column = _mm512_srli_epi32(cu, 16);
    // On the last texel the share across is zero: all of the pair's second is taken.
    const __m512i across =
        _mm512_or_si512(_mm512_and_si512(_mm512_srli_epi32(cu, 8), bytes),
                        _mm512_maskz_mov_epi32(_mm512_cmpgt_epi32_mask(column, lastPair), whole));
    const __m512i down = _mm512_and_si512(_mm512_srli_epi32(cv, 8), bytes);
    const __m512i upper = _mm512_add_epi32(_mm512_mullo_epi32(_mm512_srli_epi32(cv, 16), width),
                                           _mm512_min_epi32(column, lastPair));
    // One row down where the share down is not zero.
    const __m512i lower =
        _mm512_mask_add_epi32(upper, _mm512_test_epi32_mask(down, down), upper, width);
    // Each pixel's two texels side by side, fetched as one, and mixed in one step.
    const __m512i pairShares =
        _mm512_or_si512(_mm512_sub_epi32(whole, across), _mm512_slli_epi32(across, 16));
    const __m512i shares[4] = {_mm512_shuffle_epi32(pairShares, _MM_PERM_AAAA),
                               _mm512_shuffle_epi32(pairShares, _MM_PERM_BBBB),
                               _mm512_shuffle_epi32(pairShares, _MM_PERM_CCCC),
                               _mm512_shuffle_epi32(pairShares, _MM_PERM_DDDD)};
    const auto [upperFirst, upperSecond] = WiderPairs(base, upper, shares);
    const auto [lowerFirst, lowerSecond] = WiderPairs(base, lower, shares);
    const auto [downLow, downHigh] = WiderShares(down);
    LaySixteen(WiderMix(upperFirst, lowerFirst, downLow),
               WiderMix(upperSecond, lowerSecond, downHigh), isPlain, tint, shown, row);
}

#undef WIDER

/// The steps of an even span eight at a time, sixteen pixels at a time. Sixteen pixels that read
/// only what `clearBlocks`, if given, knows to be clear are left as they are.
__attribute__((target("avx512f,avx512bw"))) int FillSixteen(const Bitmap& texels,
                                                            const TexelBlocks* clearBlocks,
                                                            bool isPlain, int u, int uStep, int v,
                                                            int vStep, __m512i tint, int from,
                                                            int to, uint32_t* row) {
    const __m512i steps = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m512i uSteps = _mm512_mullo_epi32(steps, _mm512_set1_epi32(uStep));
    const __m512i vSteps = _mm512_mullo_epi32(steps, _mm512_set1_epi32(vStep));
    const __m512i uMost = _mm512_set1_epi32((texels.width - 1) << 16);
    const __m512i vMost = _mm512_set1_epi32((texels.height - 1) << 16);
    const __m512i zero = _mm512_setzero_si512();
    // The `shown` of sixteen pixels from x on.
    auto sixteen = [&](int x, __mmask16 shown)
        __attribute__((target("avx512f,avx512bw"), always_inline)) {
        const int done = x - from;
        const int atU = u + uStep * done;
        const int atV = v + vStep * done;
        // What the sixteen read bounds both whether they change anything and how they are
        // worked out.
        const TexelsRead read = TexelsRead::Of(texels, atU, uStep, atV, vStep, 15);
        if (clearBlocks && ReadsOnlyClear(*clearBlocks, texels, read)) return;
        const __m512i cu = _mm512_min_epi32(
            _mm512_max_epi32(_mm512_add_epi32(_mm512_set1_epi32(atU), uSteps), zero), uMost);
        const __m512i cv = _mm512_min_epi32(
            _mm512_max_epi32(_mm512_add_epi32(_mm512_set1_epi32(atV), vSteps), zero), vMost);
        if (!FillNearlyLevel(texels, isPlain, read, cu, cv, tint, shown, row + x)) {
            FillScattered(texels, isPlain, cu, cv, tint, shown, row + x);
        }
    };
    int x = from;
    for (; x + 16 <= to; x += 16) sixteen(x, 0xffff);
    // Four to fifteen pixels left are worked out as sixteen, of which only theirs are laid: what
    // the others read lies within the picture, as for any sixteen.
    if (to - x < 4) return x;
    sixteen(x, static_cast<__mmask16>((1u << (to - x)) - 1));
    return to;
}

}  // namespace

__attribute__((target("avx512f,avx512bw"))) int WiderSpans::Fill(const Triangle& triangle, int u,
                                                                 int uStep, int v, int vStep,
                                                                 __m128i tint, int from, int to,
                                                                 uint32_t* row) {
    // The tint in each quarter, masked as the plain form makes g++ 12 warn falsely.
    const __m512i tints = _mm512_maskz_broadcast_i32x4(0xffff, tint);
    return FillSixteen(*triangle.texels, triangle.clearBlocks, triangle.isPlain, u, uStep, v, vStep,
                       tints, from, to, row);
}

__attribute__((target("avx512f,avx512bw"))) void WiderSpans::LayEven(__m128i pixel, int from,
                                                                     int to, uint32_t* row) {
    // The same pixel in every quarter serves as the first two of each four and as the other two.
    const __m512i each = _mm512_maskz_broadcast_i32x4(0xffff, pixel);
    int x = from;
    for (; x + 16 <= to; x += 16) LaySixteen(each, each, true, each, 0xffff, row + x);
    // What is left is laid as sixteen of which only its own pixels are read and written.
    if (x < to) {
        LaySixteen(each, each, true, each, static_cast<__mmask16>((1u << (to - x)) - 1), row + x);
    }
}

__attribute__((target("avx512f,avx512bw"))) int WiderSpans::Lay(const uint32_t* source, int from,
                                                                int to, uint32_t* row) {
    int x = from;
    for (; x + 16 <= to; x += 16) {
        const __m512i pixels = _mm512_loadu_si512(source + x);
        if (_mm512_test_epi32_mask(pixels, pixels) == 0) continue;
        LaySixteen(WiderLow(pixels), WiderHigh(pixels), true, pixels, 0xffff, row + x);
    }
    return x;
}

}  // namespace corvane::engine::raster

#endif
