#pragma once

#include <array>
#include <deque>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/DrawList.h"

namespace corvane::engine {

/// Draws a list without a graphics card, filtered as one would, on all cores. Drawing again into
/// the same target redraws only the tiles whose picture changes.
class Rasterizer {
public:
    /// Returns the areas of `target` that changed, in rows from the top.
    const std::vector<PixelRect>& Draw(const DrawList& list, Color background, Bitmap& target);

    /// Whether to blend several pixels in one step where the processor can; the picture is the
    /// same either way. For tests.
    static inline bool isVectorised = true;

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
        bool isPlain;        ///< opaque white all over: texels are drawn as they are
        uint64_t signature;  ///< what decides its pixels
    };
    /// Columns of pixels, from `left` up to `right`.
    struct Run {
        int left, right;
    };
    struct Band {
        int top, bottom;
        std::vector<Run> runs;
    };

    /// Readies a triangle to fill, or, when `isWanting`, only tells its page the size it needs.
    void Prepare(std::array<const DrawList::PixelVertex*, 3> corners, Texture& texture,
                 bool isWanting);
    /// Draws the triangles from `first` up to `end` in those bands, over a copy of `under` or
    /// else over `clear`, and lays `over` on top if there is one.
    void Paint(const std::vector<Band>& where, std::size_t first, std::size_t end,
               const Bitmap* under, uint32_t clear, const Bitmap* over, Bitmap& target) const;
    /// Redraws the base and the cover when the triangles that the list starts or ends with have
    /// changed.
    void KeepLayers(uint64_t seed, uint32_t clear, const Bitmap& target);
    /// Finds the tiles whose triangles are not those of the last frame.
    void FindChanges(uint64_t seed, const Bitmap& target);
    static void Fill(const Triangle& triangle, const Band& band, Bitmap& target);
    /// Draws the part from `from` to `to` of the span that starts at `left`, exactly as if the
    /// whole span were drawn.
    static void FillSpan(const Triangle& triangle, int y, int left, int from, int to,
                         uint32_t* row);
    /// The part of such a span, four pixels at a time, where the tint does not change (and, for
    /// `FillLevelSpan`, the texels read lie in one row); return where they stopped.
    static int FillEvenSpan(const Triangle& triangle, int u, int uStep, int v, int vStep,
                            const std::array<int, 4>& rgba, int from, int to, uint32_t* row);
    static int FillLevelSpan(const Triangle& triangle, int u, int uStep, int v,
                             const std::array<int, 4>& rgba, int from, int to, uint32_t* row);

    std::vector<Triangle> triangles;
    std::vector<uint64_t> tileSignatures, lastTileSignatures;
    std::vector<Band> bands;
    std::vector<PixelRect> changes;
    const uint32_t* lastTarget = nullptr;
    int lastWidth = 0, lastHeight = 0;
    uint64_t lastSeed = 0;
    /// The picture of the first triangles of the list, which have stayed the same for a while.
    Bitmap base;
    std::vector<uint64_t> baseSignatures, lastSignatures;
    /// The picture, over nothing, of the last triangles of the list, which have stayed the same.
    Bitmap cover;
    std::vector<uint64_t> coverSignatures;
    /// Of the last frames in which something changed, how many triangles at the start and at the
    /// end of the list were as in the frame before.
    struct Steady {
        std::size_t atStart, atEnd;
    };
    std::deque<Steady> recentChanges;
};

}  // namespace corvane::engine
