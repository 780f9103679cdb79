#pragma once

// Four pixels at a time, with the same integer steps as those of one pixel, so that the picture
// is the same to the bit. Each channel sits in sixteen bits; two pixels to a register.

#include <algorithm>
#include <array>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>

namespace corvane::engine::raster {

inline __m128i Low(__m128i pixels) { return _mm_unpacklo_epi8(pixels, _mm_setzero_si128()); }
inline __m128i High(__m128i pixels) { return _mm_unpackhi_epi8(pixels, _mm_setzero_si128()); }

/// Like `Mix`, with a share for each channel.
inline __m128i MixTwo(__m128i a, __m128i b, __m128i share) {
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(256), share);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, rest), _mm_mullo_epi16(b, share)), 8);
}

/// The same share for the four channels of each of two pixels.
inline __m128i Shares(uint32_t first, uint32_t second) {
    return _mm_set_epi16(static_cast<short>(second), static_cast<short>(second),
                         static_cast<short>(second), static_cast<short>(second),
                         static_cast<short>(first), static_cast<short>(first),
                         static_cast<short>(first), static_cast<short>(first));
}

/// Like `Over` for two pixels, before the sums are held to 255.
inline __m128i OverTwo(__m128i source, __m128i behind) {
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, 0xff), 0xff);
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(256), alpha);
    return _mm_add_epi16(source, _mm_srli_epi16(_mm_mullo_epi16(behind, rest), 8));
}

/// Lays four pixels, each channel in sixteen bits, over `*row`; a clear one leaves its pixel, and
/// four opaque ones are simply written.
inline __attribute__((always_inline)) void LayFour(__m128i low, __m128i high, uint32_t* row) {
    auto* target = reinterpret_cast<__m128i*>(row);
    const __m128i pixels = _mm_packus_epi16(low, high);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xff000000));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(pixels, alpha), alpha)) == 0xffff) {
        _mm_storeu_si128(target, pixels);
        return;
    }
    const __m128i behind = _mm_loadu_si128(target);
    const __m128i laid = _mm_packus_epi16(OverTwo(low, Low(behind)), OverTwo(high, High(behind)));
    const __m128i clear = _mm_cmpeq_epi32(pixels, _mm_setzero_si128());
    _mm_storeu_si128(target,
                     _mm_or_si128(_mm_and_si128(clear, behind), _mm_andnot_si128(clear, laid)));
}

/// Lays four pixels of 0xAARRGGBB over `*row`; four clear ones leave it untouched.
inline __attribute__((always_inline)) void LayFour(const uint32_t* source, uint32_t* row) {
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(pixels, _mm_setzero_si128())) == 0xffff) return;
    LayFour(Low(pixels), High(pixels), row);
}

/// Tints four pixels, laid out as `Low` and `High` leave them, unless they are plain, and lays
/// them over `*row`.
inline __attribute__((always_inline)) void LayFourTinted(__m128i low, __m128i high, bool isPlain,
                                                         __m128i tint, uint32_t* row) {
    if (!isPlain) {
        low = _mm_srli_epi16(_mm_mullo_epi16(low, tint), 8);
        high = _mm_srli_epi16(_mm_mullo_epi16(high, tint), 8);
    }
    LayFour(low, high, row);
}

/// Four whole numbers, one to each 32 bits.
inline __m128i Lanes(int a, int b, int c, int d) { return _mm_setr_epi32(a, b, c, d); }

/// Four shares, one to each 32 bits, each given to the four channels of its pixel: the first two
/// pixels' in `low`, the last two's in `high`.
struct FourShares {
    __m128i low, high;
};
inline FourShares SharesOfFour(__m128i shares) {
    const __m128i twice = _mm_packs_epi32(shares, shares);
    const __m128i pairs = _mm_unpacklo_epi16(twice, twice);
    return {_mm_unpacklo_epi32(pairs, pairs), _mm_unpackhi_epi32(pairs, pairs)};
}

/// The tint of a span whose tint does not change, for the four channels of two pixels.
inline __m128i EvenTint(const std::array<int, 4>& rgba) {
    auto factor = [&](int channel) {
        return static_cast<short>(std::clamp(rgba[channel] >> 16, 0, 255) + 1);
    };
    return _mm_setr_epi16(factor(2), factor(1), factor(0), factor(3), factor(2), factor(1),
                          factor(0), factor(3));
}

}  // namespace corvane::engine::raster

#endif
