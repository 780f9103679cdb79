#pragma once

#include <cstdint>

#include "engine/render/raster/Triangle.h"

#if defined(__x86_64__)
#include <emmintrin.h>

namespace corvane::engine::raster {

/// Fills the part of an even span eight pixels at a time, with the texels fetched together, on
/// a processor that does that quickly, and lays pictures eight pixels at a time there. Asked of
/// such spans, and of what is laid, where it may; keeps nothing.
class WideSpans {
public:
    /// The same steps as an even span's four at a time, `tint` as they take it: returns where
    /// they stopped. The triangle's texels are at least two wide.
    static int Fill(const Triangle& triangle, int u, int uStep, int v, int vStep, __m128i tint,
                    int from, int to, uint32_t* row);
    /// Lays the pixels of 0xAARRGGBB from `source[from]` on over those of `row` from `from`,
    /// eight at a time: returns where they stopped.
    static int Lay(const uint32_t* source, int from, int to, uint32_t* row);
};

}  // namespace corvane::engine::raster

#endif
