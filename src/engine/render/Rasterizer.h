#pragma once

#include <functional>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/DrawList.h"
#include "engine/render/raster/BandPainter.h"
#include "engine/render/raster/Cover.h"
#include "engine/render/raster/HiddenTiles.h"
#include "engine/render/raster/LastList.h"
#include "engine/render/raster/Shapes.h"
#include "engine/render/raster/StillPictures.h"
#include "engine/render/raster/TileChanges.h"
#include "engine/render/raster/TriangleAges.h"

namespace corvane::engine {

/// Draws a list without a graphics card, filtered as one would, on all cores. Drawing again into
/// the same target redraws only the tiles whose picture changes, and nothing when the list, its
/// pictures and the background are those of the last frame drawn.
class Rasterizer {
public:
    Rasterizer() = default;
    Rasterizer(const Rasterizer&) = delete;
    ~Rasterizer();

    /// Returns the areas of `target` that changed, in rows from the top.
    const std::vector<PixelRect>& Draw(const DrawList& list, Color background, Bitmap& target);
    /// Draws as `Draw` does, but returns without waiting for the pixels that other threads are
    /// still filling. `Finish` must follow before any texture drawn changes or goes, or `target`
    /// is read.
    void Begin(const DrawList& list, Color background, Bitmap& target);
    /// Waits for what `Begin` left, and returns the areas of its target that changed.
    const std::vector<PixelRect>& Finish();
    /// The target no longer holds what was drawn into it, though its memory may be where it was
    /// (a window's, made anew): the next drawing fills all of it.
    void ForgetTarget() {
        changes.ForgetTarget();
        last.Forget();
    }

    /// Whether this processor fetches texels from scattered places together quicker than one by
    /// one.
    static bool FetchesTogetherQuickly();
    /// Whether to blend several pixels in one step where the processor can; the picture is the
    /// same either way. For tests.
    static inline bool isVectorised = true;
    /// Whether eight pixels are worked out in one step where the processor can, their texels
    /// fetched together: quicker where such fetches are. The picture is the same either way.
    static inline bool isWide = FetchesTogetherQuickly();
    /// Whether each pixel's two texels side by side are fetched and mixed together where the
    /// processor can, as they are in a span that reads along one row. For tests.
    static inline bool isPaired = true;
    /// Whether a tile is drawn only from the last triangles that hide all of it with opaque
    /// texels, and is not drawn again when only what lies beneath them changes. The picture is the
    /// same either way. For tests.
    static inline bool isHiding = true;

private:
    raster::Shapes shapes;
    raster::TriangleAges ages;
    raster::HiddenTiles hidden;
    raster::StillPictures still;
    raster::Cover cover;
    raster::BandPainter painter{shapes, still};
    raster::TileChanges changes{shapes, hidden, cover, still};
    raster::LastList last;
    /// Frames since the last one drawn that were made of the same, and so not drawn.
    uint32_t framesUndrawn = 0;
    /// The work that `Begin` left to other threads.
    std::function<void()> painting;
    bool isPainting = false;
};

}  // namespace corvane::engine
