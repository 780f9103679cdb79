#pragma once

#include <cstdint>

#include "engine/render/raster/Triangle.h"

#if defined(__x86_64__)
#include <emmintrin.h>

namespace corvane::engine::raster {

/// Fills the part of an even span four pixels at a time, each pixel's two texels side by side
/// brought in one load and mixed in one multiply-and-add, on a processor that can. Asked of such
/// spans where it may; keeps nothing. Each returns where it stopped; the triangle's texels are
/// at least two wide.
class PairedSpans {
public:
    static int FillEven(const Triangle& triangle, int u, int uStep, int v, int vStep, __m128i tint,
                        int from, int to, uint32_t* row);
    /// Over the rows `upper` and `lower`, mixed in `down`, that every pixel reads.
    static int FillLevel(const Triangle& triangle, int u, int uStep, int v, const uint32_t* upper,
                         const uint32_t* lower, int down, __m128i tint, int from, int to,
                         uint32_t* row);
};

}  // namespace corvane::engine::raster

#endif
