#pragma once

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
    /// Asks for the texels that the pixels from `from` to `to` of row `y` will read to be brought
    /// near, so that they are there when that row is drawn.
    static void Foresee(const Triangle& triangle, int y, int from, int to);
};

}  // namespace corvane::engine::raster
