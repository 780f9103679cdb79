#include "engine/render/raster/WideSpans.h"

#if defined(__x86_64__)
#include <immintrin.h>

#include <algorithm>

#include "engine/render/raster/TexelBlocks.h"

namespace corvane::engine::raster {

namespace {

#define WIDE __attribute__((target("avx2"), always_inline)) inline

WIDE __m256i WideLow(__m256i pixels) {
    return _mm256_unpacklo_epi8(pixels, _mm256_setzero_si256());
}
WIDE __m256i WideHigh(__m256i pixels) {
    return _mm256_unpackhi_epi8(pixels, _mm256_setzero_si256());
}

/// Like `SharesOfFour`, for eight pixels laid out as `WideLow` and `WideHigh` leave them.
struct EightShares {
    __m256i low, high;
};
WIDE EightShares WideShares(__m256i each) {
    const __m256i twice = _mm256_packs_epi32(each, each);
    const __m256i pairs = _mm256_unpacklo_epi16(twice, twice);
    return {_mm256_unpacklo_epi32(pairs, pairs), _mm256_unpackhi_epi32(pairs, pairs)};
}

WIDE __m256i WideMix(__m256i a, __m256i b, __m256i share) {
    const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(256), share);
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(a, rest), _mm256_mullo_epi16(b, share)), 8);
}

WIDE __m256i WideOver(__m256i source, __m256i behind) {
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(source, 0xff), 0xff);
    const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(256), alpha);
    return _mm256_add_epi16(source, _mm256_srli_epi16(_mm256_mullo_epi16(behind, rest), 8));
}

/// The pairs of texels side by side from `at` on, for eight pixels, each fetched as one and mixed
/// in its pixel's `shares` (from `pairShares` of pixels 0 and 4, 1 and 5, 2 and 6, 3 and 7), laid
/// out as `WideLow` and `WideHigh` leave them.
WIDE EightShares WidePairs(const long long* base, __m256i at, const __m256i (&shares)[4]) {
    // Pixels 0, 1, 4, 5 first and 2, 3, 6, 7 after, as the halves of the registers hold them.
    const __m256i inHalves = _mm256_permute4x64_epi64(at, _MM_SHUFFLE(3, 1, 2, 0));
    const __m256i low = _mm256_i32gather_epi64(base, _mm256_castsi256_si128(inHalves), 4);
    const __m256i high = _mm256_i32gather_epi64(base, _mm256_extracti128_si256(inHalves, 1), 4);
    // Blue, green, red and alpha of a pair's first texel, each beside the second's, in sixteen
    // bits: of the first pair in each half, and of the second.
    const __m256i spreadFirst =
        _mm256_setr_epi8(0, -1, 4, -1, 1, -1, 5, -1, 2, -1, 6, -1, 3, -1, 7, -1, 0, -1, 4, -1, 1,
                         -1, 5, -1, 2, -1, 6, -1, 3, -1, 7, -1);
    const __m256i spreadSecond =
        _mm256_setr_epi8(8, -1, 12, -1, 9, -1, 13, -1, 10, -1, 14, -1, 11, -1, 15, -1, 8, -1, 12,
                         -1, 9, -1, 13, -1, 10, -1, 14, -1, 11, -1, 15, -1);
    return {
        _mm256_srli_epi16(_mm256_packus_epi32(
                              _mm256_madd_epi16(_mm256_shuffle_epi8(low, spreadFirst), shares[0]),
                              _mm256_madd_epi16(_mm256_shuffle_epi8(low, spreadSecond), shares[1])),
                          8),
        _mm256_srli_epi16(
            _mm256_packus_epi32(
                _mm256_madd_epi16(_mm256_shuffle_epi8(high, spreadFirst), shares[2]),
                _mm256_madd_epi16(_mm256_shuffle_epi8(high, spreadSecond), shares[3])),
            8)};
}

/// Tints eight pixels, laid out as `WideLow` and `WideHigh` leave them, unless they are plain, and
/// lays them over `*row`: clear ones leave their pixels, and eight opaque ones are simply written.
WIDE void LayEight(__m256i first, __m256i second, bool isPlain, __m256i tint, uint32_t* row) {
    if (!isPlain) {
        first = _mm256_srli_epi16(_mm256_mullo_epi16(first, tint), 8);
        second = _mm256_srli_epi16(_mm256_mullo_epi16(second, tint), 8);
    }
    auto* target = reinterpret_cast<__m256i*>(row);
    const __m256i pixels = _mm256_packus_epi16(first, second);
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xff000000));
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(pixels, opaque), opaque)) == -1) {
        _mm256_storeu_si256(target, pixels);
        return;
    }
    const __m256i behind = _mm256_loadu_si256(target);
    const __m256i laid =
        _mm256_packus_epi16(WideOver(first, WideLow(behind)), WideOver(second, WideHigh(behind)));
    const __m256i clear = _mm256_cmpeq_epi32(pixels, _mm256_setzero_si256());
    _mm256_storeu_si256(
        target, _mm256_or_si256(_mm256_and_si256(clear, behind), _mm256_andnot_si256(clear, laid)));
}

/// Eight pixels side by side.
WIDE __m256i WideLoad(const uint32_t* pixels) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels));
}

/// Of sixteen texels side by side, `low` the first eight and `high` the rest, those at `at`.
WIDE __m256i Picked(__m256i low, __m256i high, __m256i at) {
    return _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(low, at),
                              _mm256_permutevar8x32_epi32(high, at),
                              _mm256_cmpgt_epi32(at, _mm256_set1_epi32(7)));
}

/// Of the sixteen texels side by side from `texel` on, or the eight when `isNarrow`, those at
/// `left` and at `right`.
WIDE void PickPairs(const uint32_t* texel, bool isNarrow, __m256i left, __m256i right,
                    __m256i& picked, __m256i& next) {
    const __m256i low = WideLoad(texel);
    if (isNarrow) {
        picked = _mm256_permutevar8x32_epi32(low, left);
        next = _mm256_permutevar8x32_epi32(low, right);
        return;
    }
    const __m256i high = WideLoad(texel + 8);
    picked = Picked(low, high, left);
    next = Picked(low, high, right);
}

/// The steps of `FillEvenWide` for eight pixels from u, v on, which `read` bounds, that read from
/// no more than two rows of texels and their next, within sixteen texels side by side, as a picture
/// turned a little does: the texels are loaded together and each pixel's picked out of them.
/// `uSteps` and `vSteps` are the eight pixels' steps from the first. Returns whether they did.
WIDE bool FillNearlyLevel(const Bitmap& texels, bool isPlain, const TexelsRead& read, int u,
                          __m256i uSteps, int v, __m256i vSteps, __m256i tint, uint32_t* row) {
    const int first = read.left;
    const int top = read.top;
    if (read.right - first >= 15 || first + 16 > texels.width || read.bottom - top > 1 ||
        top + 2 >= texels.height) {
        return false;
    }
    const __m256i zero = _mm256_setzero_si256();
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i bytes = _mm256_set1_epi32(255);
    const __m256i cu =
        _mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(_mm256_set1_epi32(u), uSteps), zero),
                         _mm256_set1_epi32((texels.width - 1) << 16));
    const __m256i cv =
        _mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(_mm256_set1_epi32(v), vSteps), zero),
                         _mm256_set1_epi32((texels.height - 1) << 16));
    const __m256i across = _mm256_and_si256(_mm256_srli_epi32(cu, 8), bytes);
    const __m256i down = _mm256_and_si256(_mm256_srli_epi32(cv, 8), bytes);
    const __m256i left = _mm256_sub_epi32(_mm256_srli_epi32(cu, 16), _mm256_set1_epi32(first));
    // One texel on where the share across is not zero, one row down where the share down is.
    const __m256i right =
        _mm256_add_epi32(left, _mm256_andnot_si256(_mm256_cmpeq_epi32(across, zero), one));
    const __m256i upperRow = _mm256_sub_epi32(_mm256_srli_epi32(cv, 16), _mm256_set1_epi32(top));
    const __m256i lowerRow =
        _mm256_add_epi32(upperRow, _mm256_andnot_si256(_mm256_cmpeq_epi32(down, zero), one));
    const bool isNarrow = read.right - first < 7;
    __m256i picked[3], next[3];
    // Where all eight read their upper texels from one row, they read no more than the next.
    const bool isOneRow = read.bottom == top;
    for (int r = 0; r < (isOneRow ? 2 : 3); ++r) {
        PickPairs(texels.Row(top + r) + first, isNarrow, left, right, picked[r], next[r]);
    }
    const __m256i isLowerSecond = _mm256_cmpeq_epi32(lowerRow, one);
    __m256i ul = picked[0], ur = next[0];
    __m256i ll = _mm256_blendv_epi8(picked[0], picked[1], isLowerSecond);
    __m256i lr = _mm256_blendv_epi8(next[0], next[1], isLowerSecond);
    if (!isOneRow) {
        const __m256i isUpperSecond = _mm256_cmpeq_epi32(upperRow, one);
        const __m256i isLowerThird = _mm256_cmpeq_epi32(lowerRow, _mm256_set1_epi32(2));
        ul = _mm256_blendv_epi8(picked[0], picked[1], isUpperSecond);
        ur = _mm256_blendv_epi8(next[0], next[1], isUpperSecond);
        ll = _mm256_blendv_epi8(ll, picked[2], isLowerThird);
        lr = _mm256_blendv_epi8(lr, next[2], isLowerThird);
    }
    const auto [acrossLow, acrossHigh] = WideShares(across);
    const auto [downLow, downHigh] = WideShares(down);
    LayEight(WideMix(WideMix(WideLow(ul), WideLow(ur), acrossLow),
                     WideMix(WideLow(ll), WideLow(lr), acrossLow), downLow),
             WideMix(WideMix(WideHigh(ul), WideHigh(ur), acrossHigh),
                     WideMix(WideHigh(ll), WideHigh(lr), acrossHigh), downHigh),
             isPlain, tint, row);
    return true;
}

/// Lays eight pixels of 0xAARRGGBB over `*row`; eight clear ones leave it untouched.
WIDE void LayEight(const uint32_t* source, uint32_t* row) {
    const __m256i pixels = WideLoad(source);
    if (_mm256_testz_si256(pixels, pixels)) return;
    LayEight(WideLow(pixels), WideHigh(pixels), true, pixels, row);
}

#undef WIDE

/// The same steps as an even span four at a time's, eight pixels at a time, with the texels fetched
/// together. Each half of a register holds four pixels as in an even span four at a time: 0, 1, 4,
/// 5 in the low one and 2, 3, 6, 7 in the high one. Eight pixels that read only what `clearBlocks`,
/// if given, knows to be clear are left as they are.
__attribute__((target("avx2"))) int FillEvenWide(const Bitmap& texels,
                                                 const TexelBlocks* clearBlocks, bool isPlain,
                                                 int u, int uStep, int v, int vStep, __m128i tint,
                                                 int from, int to, uint32_t* row) {
    const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i uSteps = _mm256_mullo_epi32(steps, _mm256_set1_epi32(uStep));
    const __m256i vSteps = _mm256_mullo_epi32(steps, _mm256_set1_epi32(vStep));
    const __m256i uMost = _mm256_set1_epi32((texels.width - 1) << 16);
    const __m256i vMost = _mm256_set1_epi32((texels.height - 1) << 16);
    // A pixel on the last texel of a row reads the pair that ends there, all of its second.
    const __m256i lastPair = _mm256_set1_epi32(texels.width - 2);
    const __m256i whole = _mm256_set1_epi32(256);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i bytes = _mm256_set1_epi32(255);
    const __m256i width = _mm256_set1_epi32(texels.width);
    const __m256i wideTint = _mm256_broadcastsi128_si256(tint);
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xff000000));
    const auto* base = reinterpret_cast<const long long*>(texels.pixels.data());
    int x = from;
    for (; x + 8 <= to; x += 8) {
        const int done = x - from;
        const int atU = u + uStep * done;
        const int atV = v + vStep * done;
        // What the eight read bounds both whether they change anything and how they are worked out.
        const TexelsRead read = TexelsRead::Of(texels, atU, uStep, atV, vStep, 7);
        if (clearBlocks && ReadsOnlyClear(*clearBlocks, texels, read)) continue;
        if (FillNearlyLevel(texels, isPlain, read, atU, uSteps, atV, vSteps, wideTint, row + x)) {
            continue;
        }
        const __m256i us = _mm256_add_epi32(_mm256_set1_epi32(atU), uSteps);
        const __m256i vs = _mm256_add_epi32(_mm256_set1_epi32(atV), vSteps);
        const __m256i cu = _mm256_min_epi32(_mm256_max_epi32(us, zero), uMost);
        const __m256i cv = _mm256_min_epi32(_mm256_max_epi32(vs, zero), vMost);
        const __m256i column = _mm256_srli_epi32(cu, 16);
        const __m256i isLast = _mm256_cmpgt_epi32(column, lastPair);
        // On the last texel the share across is zero: all of the pair's second is taken.
        const __m256i across = _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi32(cu, 8), bytes),
                                               _mm256_and_si256(isLast, whole));
        const __m256i down = _mm256_and_si256(_mm256_srli_epi32(cv, 8), bytes);
        const __m256i upper = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(cv, 16), width),
                                               _mm256_min_epi32(column, lastPair));
        // One row down where the share down is not zero.
        const __m256i lower =
            _mm256_add_epi32(upper, _mm256_andnot_si256(_mm256_cmpeq_epi32(down, zero), width));
        // Each pixel's two texels side by side, fetched as one, and mixed in one step.
        const __m256i pairShares =
            _mm256_or_si256(_mm256_sub_epi32(whole, across), _mm256_slli_epi32(across, 16));
        // Pixels 0, 1, 4, 5 first and 2, 3, 6, 7 after, as the halves of the registers hold them:
        // each half takes its own four's, one at a time.
        const __m256i shares[4] = {
            _mm256_shuffle_epi32(pairShares, 0x00), _mm256_shuffle_epi32(pairShares, 0x55),
            _mm256_shuffle_epi32(pairShares, 0xaa), _mm256_shuffle_epi32(pairShares, 0xff)};
        const auto [upperFirst, upperSecond] = WidePairs(base, upper, shares);
        const auto [lowerFirst, lowerSecond] = WidePairs(base, lower, shares);
        const auto [downLow, downHigh] = WideShares(down);
        __m256i first = WideMix(upperFirst, lowerFirst, downLow);
        __m256i second = WideMix(upperSecond, lowerSecond, downHigh);
        if (!isPlain) {
            first = _mm256_srli_epi16(_mm256_mullo_epi16(first, wideTint), 8);
            second = _mm256_srli_epi16(_mm256_mullo_epi16(second, wideTint), 8);
        }
        auto* target = reinterpret_cast<__m256i*>(row + x);
        const __m256i pixels = _mm256_packus_epi16(first, second);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(pixels, opaque), opaque)) ==
            -1) {
            _mm256_storeu_si256(target, pixels);
            continue;
        }
        const __m256i behind = _mm256_loadu_si256(target);
        const __m256i laid = _mm256_packus_epi16(WideOver(first, WideLow(behind)),
                                                 WideOver(second, WideHigh(behind)));
        const __m256i clear = _mm256_cmpeq_epi32(pixels, zero);
        _mm256_storeu_si256(target, _mm256_or_si256(_mm256_and_si256(clear, behind),
                                                    _mm256_andnot_si256(clear, laid)));
    }
    return x;
}

/// The steps of `FillEvenWide` for a span that reads along one row: the texels that eight
/// pixels read lie within sixteen side by side, so they are loaded together and each pixel's are
/// picked out of them, with nothing fetched from scattered places. Where they do not, or lie too
/// near the end of the row, they are fetched as `FillEvenWide` fetches them.
__attribute__((target("avx2"), always_inline)) inline int FillLevelWide(
    const Bitmap& texels, const TexelBlocks* clearBlocks, bool isPlain, int u, int uStep, int v,
    __m128i tint, int from, int to, uint32_t* row) {
    const int most = (texels.width - 1) << 16;
    const __m256i uSteps =
        _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(uStep));
    const __m256i uMost = _mm256_set1_epi32(most);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i bytes = _mm256_set1_epi32(255);
    const __m256i wideTint = _mm256_broadcastsi128_si256(tint);
    const int cv = std::clamp(v, 0, (texels.height - 1) << 16);
    const int down = cv >> 8 & 255;
    const int texelRow = cv >> 16;
    const uint32_t* upper = texels.Row(texelRow);
    const uint32_t* lower = down ? upper + texels.width : upper;
    const __m256i downShares = _mm256_set1_epi16(static_cast<short>(down));
    int x = from;
    for (; x + 8 <= to; x += 8) {
        const int at = u + uStep * (x - from);
        // The texels read lie from the column of the first pixel or the last to the column after
        // that of the other.
        const int ends[] = {std::clamp(at, 0, most) >> 16,
                            std::clamp(at + uStep * 7, 0, most) >> 16};
        const int first = std::min(ends[0], ends[1]);
        const int last = std::max(ends[0], ends[1]);
        if (clearBlocks &&
            ReadsOnlyClear(*clearBlocks, texels, TexelsRead{first, texelRow, last, texelRow})) {
            continue;
        }
        if (last - first >= 15 || first + 16 > texels.width) {
            FillEvenWide(texels, nullptr, isPlain, at, uStep, v, 0, tint, x, x + 8, row);
            continue;
        }
        const __m256i cu = _mm256_min_epi32(
            _mm256_max_epi32(_mm256_add_epi32(_mm256_set1_epi32(at), uSteps), zero), uMost);
        const __m256i across = _mm256_and_si256(_mm256_srli_epi32(cu, 8), bytes);
        const __m256i left = _mm256_sub_epi32(_mm256_srli_epi32(cu, 16), _mm256_set1_epi32(first));
        // One texel on where the share across is not zero.
        const __m256i right =
            _mm256_add_epi32(left, _mm256_andnot_si256(_mm256_cmpeq_epi32(across, zero), one));
        // Drawn larger than they are, eight pixels read no more than eight texels side by side.
        const bool isNarrow = last - first < 7;
        __m256i ul, ur;
        PickPairs(upper + first, isNarrow, left, right, ul, ur);
        const auto [acrossLow, acrossHigh] = WideShares(across);
        __m256i firstHalf = WideMix(WideLow(ul), WideLow(ur), acrossLow);
        __m256i secondHalf = WideMix(WideHigh(ul), WideHigh(ur), acrossHigh);
        if (down) {
            __m256i ll, lr;
            PickPairs(lower + first, isNarrow, left, right, ll, lr);
            firstHalf =
                WideMix(firstHalf, WideMix(WideLow(ll), WideLow(lr), acrossLow), downShares);
            secondHalf =
                WideMix(secondHalf, WideMix(WideHigh(ll), WideHigh(lr), acrossHigh), downShares);
        }
        LayEight(firstHalf, secondHalf, isPlain, wideTint, row + x);
    }
    return x;
}

}  // namespace

__attribute__((target("avx2"))) int WideSpans::Lay(const uint32_t* source, int from, int to,
                                                   uint32_t* row) {
    int x = from;
    for (; x + 8 <= to; x += 8) LayEight(source + x, row + x);
    return x;
}

// Asked of every even span, so the level one's steps are worked out within it.
__attribute__((target("avx2"))) int WideSpans::Fill(const Triangle& triangle, int u, int uStep,
                                                    int v, int vStep, __m128i tint, int from,
                                                    int to, uint32_t* row) {
    const Bitmap& texels = *triangle.texels;
    auto fill = [&](int atU, int atV, int start, int end, uint32_t* pixels)
        __attribute__((target("avx2"), always_inline)) {
        return vStep == 0 ? FillLevelWide(texels, triangle.clearBlocks, triangle.isPlain, atU,
                                          uStep, atV, tint, start, end, pixels)
                          : FillEvenWide(texels, triangle.clearBlocks, triangle.isPlain, atU, uStep,
                                         atV, vStep, tint, start, end, pixels);
    };
    const int x = fill(u, v, from, to, row);
    // Four to seven pixels left are worked out as eight, over a copy of theirs, of which only
    // theirs are kept: what the others read lies within the picture, as for any eight.
    if (to - x < 4) return x;
    uint32_t eight[8] = {};
    std::copy(row + x, row + to, eight);
    fill(u + uStep * (x - from), v + vStep * (x - from), 0, 8, eight);
    std::copy(eight, eight + (to - x), row + x);
    return to;
}

}  // namespace corvane::engine::raster

#endif
