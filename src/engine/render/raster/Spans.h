#pragma once

#include <array>
#include <cstdint>

#include "engine/render/raster/Triangle.h"

namespace corvane::engine::raster {

/// Fills one row's span of a triangle: texel for pixel where it is drawn as it is, four pixels
/// at a time where the processor can, and one by one where they are left. Asked as its edges
/// are walked; keeps nothing.
class Spans {
public:
    /// How far what a pixel reads, and its tint, move from one pixel to the next along a row: the
    /// same on every row of a triangle, so worked out once for all of them.
    struct Steps {
        int u, v;
        std::array<int, 4> rgba;  ///< none for a triangle drawn as its texels are
        bool isEvenTint;          ///< whether the tint is the same all along a row
        /// Whether it is the same all over the triangle, as `tint`.
        bool isFlatTint;
        std::array<int, 4> tint;
    };
    static Steps StepsOf(const Triangle& triangle);

    /// Draws the part from `from` to `to` of the span of row `y` that starts at `left`, exactly
    /// as if the whole span were drawn, with the triangle's `steps`.
    static void Fill(const Triangle& triangle, const Steps& steps, int y, int left, int from,
                     int to, uint32_t* row);
    /// Lays the texels from `source[from]` on over the pixels from `from` to `to`, as they are:
    /// a span drawn texel for pixel, or a kept picture laid over a tile.
    static void LayTexels(const uint32_t* source, int from, int to, uint32_t* row);

private:
    /// Draws the pixels from `from` on, four at a time, each tinted as it is: returns where they
    /// stopped. Part of the steps of every such span, so kept within them.
    [[gnu::always_inline]] static inline int FillTinted(const Triangle& triangle, int& u, int uStep,
                                                        int& v, int vStep, std::array<int, 4>& rgba,
                                                        const std::array<int, 4>& rgbaStep,
                                                        int from, int to, uint32_t* row);
};

}  // namespace corvane::engine::raster
