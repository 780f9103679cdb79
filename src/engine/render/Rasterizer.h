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
        uint32_t age = 0;    ///< for how many frames before this one it has been the same
    };
    /// Columns of pixels, from `left` up to `right`.
    struct Run {
        int left, right;
    };
    /// A tile, or tiles side by side, drawn with the triangles from `from` on: over a copy of the
    /// base when `isOnBase`, which then holds the triangles before `from` that reach it (and which
    /// is brought up to there first if it holds only those before `held`), or else over nothing.
    struct Piece {
        Run run;
        uint32_t from;
        uint32_t held;
        bool isOnBase;
    };
    struct Band {
        int top, bottom;
        std::vector<Run> runs;
        std::vector<Piece> pieces;  ///< from left to right, as the runs
    };
    /// What the base keeps of a tile: the picture of the first `count` of the triangles that
    /// reach it, while those are as they were (`signature`).
    struct TileBase {
        uint32_t count = 0;
        uint64_t signature = 0;
    };
    /// What the triangles of this frame make of a tile, found as they are gone through in order.
    struct Reach {
        uint32_t count = 0;
        uint32_t stillCount = 0;  ///< of the first triangles, those that have stood still a while
        uint64_t stillSignature = 0;
        uint32_t stillEnd = 0;  ///< the index after the last of them
        uint32_t from = 0;      ///< the index after the last triangle that its base holds
        bool isStillSoFar = true;
    };
    struct Aged {
        uint64_t signature;
        uint32_t frames;
    };

    /// Readies a triangle to fill, or, when `isWanting`, only tells its page the size it needs.
    void Prepare(std::array<const DrawList::PixelVertex*, 3> corners, Texture& texture,
                 bool isWanting);
    /// Tells each triangle for how long it has stood still.
    void AgeTriangles();
    /// Draws each piece of those bands with the triangles from its own up to `end`, over what
    /// the base holds of it or else over `clear`, and lays `over` on top if there is one.
    void Paint(const std::vector<Band>& where, std::size_t end, uint32_t clear, const Bitmap* over,
               Bitmap& target);
    /// Draws the pieces of one band over what lies beneath them.
    void PaintBand(const Band& band, std::size_t end, uint32_t clear, Bitmap& target);
    /// Redraws the cover when the triangles that the list ends with have changed.
    void KeepCover(uint64_t seed, const Bitmap& target);
    /// Finds the tiles whose triangles are not those of the last frame, and what each draws.
    void FindChanges(uint64_t seed, std::size_t coverStart, const Bitmap& target);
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
    std::vector<Aged> ages, lastAges;
    std::vector<uint64_t> tileSignatures, lastTileSignatures;
    std::vector<Reach> reaches;
    std::vector<Band> bands;
    std::vector<PixelRect> changes;
    const uint32_t* lastTarget = nullptr;
    int lastWidth = 0, lastHeight = 0;
    uint64_t lastSeed = 0;
    /// For each tile, the picture of its first triangles, which have stood still for a while:
    /// a tile that changes is drawn from a copy of it, with only the triangles after those.
    Bitmap base;
    std::vector<TileBase> tileBases;
    std::vector<uint64_t> lastSignatures;
    /// The picture, over nothing, of the last triangles of the list, which have stayed the same.
    Bitmap cover;
    std::vector<uint64_t> coverSignatures;
    /// Of the last frames in which something changed, how many triangles at the end of the list
    /// were as in the frame before.
    std::deque<std::size_t> recentChanges;
};

}  // namespace corvane::engine
