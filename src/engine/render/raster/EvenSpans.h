#pragma once

#include <array>
#include <cstdint>

#include "engine/render/Rasterizer.h"
#include "engine/render/raster/Triangle.h"

namespace corvane::engine::raster {

/// Fills the part of a span where the tint does not change, four pixels at a time, or hands it
/// to the paired or the wide steps where the processor has them. Each returns where it stopped.
/// Asked of each such span; keeps nothing.
class EvenSpans {
public:
    /// Turned, but tinted alike all along.
    static int FillEven(const Triangle& triangle, int u, int uStep, int v, int vStep,
                        const std::array<int, 4>& rgba, int from, int to, uint32_t* row);
    /// Where the texels read lie in one row.
    static int FillLevel(const Triangle& triangle, int u, int uStep, int v,
                         const std::array<int, 4>& rgba, int from, int to, uint32_t* row);
    /// The same for a level span over rows of one colour each: each pixel is the same colour.
    static int FillEvenRows(const Triangle& triangle, int v, const std::array<int, 4>& rgba,
                            int from, int to, uint32_t* row);

    /// Whether eight pixels can be worked out in one step, texels fetched together, and are.
    /// Asked of every span, so it is worked out where it is asked.
    static bool HasWideSteps() {
#if defined(__x86_64__)
        static const bool canWiden = __builtin_cpu_supports("avx2");
        return canWiden && Rasterizer::isWide;
#else
        return false;
#endif
    }
    /// Whether a pixel's two texels side by side can be spread to sixteen bits a channel and
    /// weighed in one step each.
    static bool HasPairedSteps();
};

}  // namespace corvane::engine::raster
