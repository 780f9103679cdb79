#pragma once

#include <cstdint>

#include "engine/render/raster/Triangle.h"

#if defined(__x86_64__)
#include <emmintrin.h>

namespace corvane::engine::raster {

/// Fills the part of an even span eight pixels at a time, with the texels fetched together, on
/// a processor that does that quickly. Asked of such spans where it may; keeps nothing.
class WideSpans {
public:
    /// The same steps as an even span's four at a time, `tint` as they take it: returns where
    /// they stopped. The triangle's texels are at least two wide.
    static int Fill(const Triangle& triangle, int u, int uStep, int v, int vStep, __m128i tint,
                    int from, int to, uint32_t* row);
};

}  // namespace corvane::engine::raster

#endif
