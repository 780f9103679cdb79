#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/raster/Band.h"
#include "engine/render/raster/Shapes.h"
#include "engine/render/raster/StillPictures.h"

namespace corvane::engine::raster {

class Cover;

/// Draws the bands that changed, on all threads: each piece over what it keeps of itself, with
/// the triangles that it does not keep, its kept pictures laid in their places and the cover
/// over all. Asked once a frame's changes are found, and by the cover when it is drawn anew;
/// keeps only the next band to take.
class BandPainter {
public:
    BandPainter(const Shapes& shapes, StillPictures& still) : shapes(shapes), still(still) {}

    /// Work for all threads that draws each piece of those bands with the triangles from its own
    /// up to `end`, over what the base holds of it or else over `clear`, and lays `over` on top
    /// if there is one.
    std::function<void()> PaintBands(const std::vector<Band>& where, std::size_t end,
                                     uint32_t clear, const Cover* over, Bitmap& target);
    /// Lays that part of a picture over nothing onto the same part of the target.
    static void Lay(const Bitmap& over, PixelRect area, Bitmap& target);
    /// Where in that part of a picture over nothing it is not clear, and whether it is opaque all
    /// over it.
    static PixelRect Shown(const Bitmap& over, PixelRect area, bool& isOpaque);

private:
    /// Draws the pieces of one band over what lies beneath them.
    void PaintBand(const Band& band, std::size_t end, uint32_t clear, Bitmap& target);
    /// Brings each piece's base up to it, lays what it is drawn over, and draws anew what it
    /// keeps over nothing that is new.
    void Prepare(const Band& band, std::size_t end, uint32_t clear, Bitmap& target);
    /// Draws each triangle over the pieces that do not hold it already.
    void DrawInTurn(const Band& band, std::size_t end, Bitmap& target);
    /// Copies the run of the band from `from`, or fills it with `clear` if there is none.
    static void CopyRun(const Band& band, const Run& run, const Bitmap* from, uint32_t clear,
                        Bitmap& into);
    /// Copies the tile of the run into its under when `isTaken`, or else from it.
    void KeepUnder(const Band& band, const Run& run, bool isTaken, Bitmap& target);
    /// Draws the triangles from `from` up to `to` over the band, passing over those that lie
    /// wholly above, below or beside its runs without reading them.
    void FillEach(std::size_t from, std::size_t to, const Band& band, Bitmap& target) const;

    const Shapes& shapes;
    StillPictures& still;
    std::atomic<std::size_t> nextBand = 0;
};

}  // namespace corvane::engine::raster
