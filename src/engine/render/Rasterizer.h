#pragma once

#include <array>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/DrawList.h"

namespace corvane::engine {

/// Draws a list without a graphics card, filtered as one would, on all cores.
class Rasterizer {
public:
    void Draw(const DrawList& list, Color background, Bitmap& target);

private:
    /// A value that changes evenly over the screen.
    struct Slope {
        float atOrigin, perX, perY;
    };
    struct Triangle {
        std::array<Vec2, 3> corners;  ///< from top to bottom
        const Bitmap* texels;
        Slope u, v;
        std::array<Slope, 4> rgba;
        bool isPlain;  ///< opaque white all over: texels are drawn as they are
    };

    /// Readies a triangle to fill, or, when `isWanting`, only tells its page the size it needs.
    void Prepare(std::array<const DrawList::PixelVertex*, 3> corners, Texture& texture,
                 bool isWanting);
    static void Fill(const Triangle& triangle, int top, int bottom, Bitmap& target);
    static void FillSpan(const Triangle& triangle, int y, int left, int right, uint32_t* row);

    std::vector<Triangle> triangles;
};

}  // namespace corvane::engine
