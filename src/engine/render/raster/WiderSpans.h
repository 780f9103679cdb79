#pragma once

#include <cstdint>

#include "engine/render/raster/Triangle.h"

#if defined(__x86_64__)
#include <emmintrin.h>

namespace corvane::engine::raster {

/// Fills the part of an even span sixteen pixels at a time, and lays pictures sixteen pixels at a
/// time, on a processor with 512-bit registers: the same steps as the eight at a time of
/// `WideSpans`. Asked where those are; keeps nothing.
class WiderSpans {
public:
    /// Whether this processor has the steps that these take.
    static bool CanRun() {
        static const bool canRun =
            __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
        return canRun;
    }
    /// Whether sixteen pixels are worked out at once where the processor can, wherever eight
    /// are. The picture is the same either way. For tests.
    static inline bool isUsed = true;
    /// Whether they are. Asked of every span, so it is worked out where it is asked.
    static bool HasSteps() { return isUsed && CanRun(); }

    /// As `WideSpans::Fill`, sixteen at a time: returns where they stopped, fewer than four
    /// pixels before `to`.
    static int Fill(const Triangle& triangle, int u, int uStep, int v, int vStep, __m128i tint,
                    int from, int to, uint32_t* row);
    /// Lays one colour, each channel in sixteen bits as `Low` leaves it, over the pixels from
    /// `from` to `to`, sixteen at a time, as an even span over rows of one colour each does.
    static void LayEven(__m128i pixel, int from, int to, uint32_t* row);
    /// As `WideSpans::Lay`, sixteen at a time.
    static int Lay(const uint32_t* source, int from, int to, uint32_t* row);
};

}  // namespace corvane::engine::raster

#endif
