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
    /// Where in that part of a picture over nothing it is not clear, and which of its rows it is
    /// opaque all along, a bit each from the first.
    static PixelRect Shown(const Bitmap& over, PixelRect area, uint32_t& opaqueRows);
    /// Of a part of as many rows, whether those rows are all of it.
    static bool IsEveryRow(uint32_t rows, int height) {
        return height >= kTileSize ? rows == ~0u : rows == (1u << height) - 1;
    }

private:
    /// Draws the pieces of one band over what lies beneath them.
    void PaintBand(const Band& band, std::size_t end, uint32_t clear, const Cover* over,
                   Bitmap& target);
    /// Brings each piece's base up to it, draws anew what it keeps over nothing that is new, and
    /// lays what it is drawn over.
    void Prepare(const Band& band, std::size_t end, uint32_t clear, const Cover* over,
                 Bitmap& target);
    /// Lays what each piece is drawn over, but in the rows that the top or the cover hides.
    void LayBeneath(const Band& band, uint32_t clear, const Cover* over, Bitmap& target);
    /// Of the piece's rows, those that its top or the cover is opaque all along, which show
    /// nothing of what lies beneath them.
    uint32_t RowsHidden(const Band& band, const Piece& piece, const Cover* over, int columns);
    /// Draws each triangle over the pieces that do not hold it already.
    void DrawInTurn(const Band& band, std::size_t end, Bitmap& target);
    /// Copies the run of the band from `from`, or fills it with `clear` if there is none, but the
    /// rows of `skipped`, a bit each from the band's top.
    static void CopyRun(const Band& band, const Run& run, const Bitmap* from, uint32_t clear,
                        Bitmap& into, uint32_t skipped = 0);
    /// Copies the tile of the run into its under when `isTaken`, or else from it but the rows of
    /// `skipped`.
    void KeepUnder(const Band& band, const Run& run, bool isTaken, Bitmap& target,
                   uint32_t skipped = 0);
    /// Draws the triangles from `from` up to `to` over the band, passing over those that lie
    /// wholly above, below or beside its runs without reading them.
    void FillEach(std::size_t from, std::size_t to, const Band& band, Bitmap& target) const;

    const Shapes& shapes;
    StillPictures& still;
    std::atomic<std::size_t> nextBand = 0;
};

}  // namespace corvane::engine::raster
