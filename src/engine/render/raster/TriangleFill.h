#pragma once

#include <cstdint>

#include "engine/render/Bitmap.h"
#include "engine/render/raster/Band.h"
#include "engine/render/raster/Triangle.h"

namespace corvane::engine::raster {

/// Walks a triangle's edges down the rows of a band, and fills each row's span where it crosses
/// the band's runs. Asked by each thread, for each band, of each triangle drawn there; keeps
/// nothing.
class TriangleFill {
public:
    /// A pixel belongs to the triangle that holds its centre, so that neighbours share none.
    static void Fill(const Triangle& triangle, const Band& band, Bitmap& target);

private:
    /// How a triangle's rows ask for their texels ahead: the same for each of its rows.
    struct Foresight {
        int64_t uStep, vStep;
        int64_t every;  ///< pixels between two points asked for
        int64_t uMost, vMost;
        int next;  ///< from a texel to the one below it
    };
    static Foresight ForesightOf(const Triangle& triangle);
    /// Asks for the texels that the pixels from `from` to `to` of row `y` will read to be brought
    /// near, so that they are there when that row is drawn.
    static void Foresee(const Triangle& triangle, const Foresight& ahead, int y, int from, int to);
};

}  // namespace corvane::engine::raster
