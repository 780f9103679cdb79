/*
 * Draws the changed bands of a frame into the target, several threads at a time, each working on a
 * band of its own. For a band, the pictures its tiles keep are first brought up to date and what
 * lies beneath is laid, then the triangles follow in list order, and the tops and the cover go on
 * last. The order matters: the later steps read the opaque rows and the pictures that `Prepare`
 * leaves in `still`. Threads share those pictures and the target without a lock, each writing
 * within its band's rows, so the bands of one call must not overlap.
 */
#include "engine/render/raster/BandPainter.h"

#include <algorithm>

#include "engine/render/raster/Cover.h"
#include "engine/render/raster/Spans.h"
#include "engine/render/raster/TileGeometry.h"
#include "engine/render/raster/TriangleFill.h"

namespace corvane::engine::raster {

std::function<void()> BandPainter::PaintBands(const std::vector<Band>& where, std::size_t end,
                                              uint32_t clear, const Cover* over, Bitmap& target) {
    // The counter belongs to the painter, so the work of one call must be finished before the next
    // call resets it.
    nextBand = 0;
    const int columns = TileColumns(target.width);
    // The bands, the cover and the target are held by reference or pointer, so they must outlive
    // the returned work.
    return [this, &where, end, clear, over, columns, &target] {
        // The atomic increment gives each index to one thread. With three bands the threads draw
        // 0, 1 and 2, and whoever gets 3 or more stops.
        for (std::size_t i; (i = nextBand++) < where.size();) {
            const Band& band = where[i];
            PaintBand(band, end, clear, over, target);
            if (!over) continue;
            // Only where the cover is not clear is it laid.
            const std::size_t rowStart = static_cast<std::size_t>(band.top / kTileSize) * columns;
            for (const Run& run : band.runs) {
                for (int column = run.left / kTileSize; column * kTileSize < run.right; ++column) {
                    Lay(over->Picture(), over->ShownIn(rowStart + column), target);
                }
            }
        }
    };
}

// An empty area, as `Shown` gives for a clear tile, has no rows and lays nothing.
void BandPainter::Lay(const Bitmap& over, PixelRect area, Bitmap& target) {
    const int right = area.x + area.width;
    for (int y = area.y; y < area.y + area.height; ++y) {
        Spans::LayTexels(over.Row(y), area.x, right, target.Row(y));
    }
}

// The edges start inside out, so the first pixel that is not clear sets them and a wholly clear
// part is known by `right <= left`. In an area at x 64, 32 wide, with pixels in columns 10 to 19
// of its rows 3 to 5, the result starts at x 74, is 10 wide and 3 high.
PixelRect BandPainter::Shown(const Bitmap& over, PixelRect area, uint32_t& opaqueRows) {
    int left = area.x + area.width, right = area.x, top = area.y + area.height, bottom = area.y;
    opaqueRows = 0;
    for (int y = area.y; y < area.y + area.height; ++y) {
        const uint32_t* row = over.Row(y) + area.x;
        // One pass answers both questions: `any` stays zero only if every pixel is zero, and the
        // top byte of `all` stays 255 only if every alpha is 255, since one of 254 clears a bit
        // for good.
        uint32_t any = 0, all = ~0u;
        for (int x = 0; x < area.width; ++x) {
            any |= row[x];
            all &= row[x];
        }
        if (all >> 24 == 255) opaqueRows |= 1u << (y - area.y);
        if (any == 0) continue;
        // Neither scan needs a bound, because `any` has shown that the row holds a pixel that is
        // not zero.
        int first = 0, last = area.width;
        while (row[first] == 0) ++first;
        while (row[last - 1] == 0) --last;
        left = std::min(left, area.x + first);
        right = std::max(right, area.x + last);
        top = std::min(top, y);
        bottom = y + 1;
    }
    if (right <= left) return {};
    return {left, top, right - left, bottom - top};
}

void BandPainter::CopyRun(const Band& band, const Run& run, const Bitmap* from, uint32_t clear,
                          Bitmap& into, uint32_t skipped) {
    for (int y = band.top; y < band.bottom; ++y) {
        // A mask of 5 leaves out the band's first and third rows. The shift is defined only below
        // 32, so a band can have no more than 32 rows.
        if (skipped >> (y - band.top) & 1) continue;
        uint32_t* row = into.Row(y);
        if (from) {
            std::copy(from->Row(y) + run.left, from->Row(y) + run.right, row + run.left);
        } else {
            std::fill(row + run.left, row + run.right, clear);
        }
    }
}

void BandPainter::KeepUnder(const Band& band, const Run& run, bool isTaken, Bitmap& target,
                            uint32_t skipped) {
    // A tile's under is kept by itself, so that only the tiles that have one hold its memory.
    for (int y = band.top; y < band.bottom; ++y) {
        if (skipped >> (y - band.top) & 1) continue;
        // The kept row begins at the tile's own left edge, so `run.left` is added on the target's
        // side only.
        uint32_t* kept = still.UnderRow(band.top, run.left, y);
        uint32_t* row = target.Row(y) + run.left;
        if (isTaken) {
            std::copy(row, row + (run.right - run.left), kept);
        } else {
            std::copy(kept, kept + (run.right - run.left), row);
        }
    }
}

void BandPainter::PaintBand(const Band& band, std::size_t end, uint32_t clear, const Cover* over,
                            Bitmap& target) {
    Prepare(band, end, clear, over, target);
    DrawInTurn(band, end, target);
}

void BandPainter::Prepare(const Band& band, std::size_t end, uint32_t clear, const Cover* over,
                          Bitmap& target) {
    Bitmap& base = still.Base();
    for (const Piece& piece : band.pieces) {
        // A base holding the triangles before 10, for a piece that starts at 14, gets 10 to 13
        // drawn onto it. One that holds none is filled with the clear colour first.
        if (piece.isOnBase && piece.held < piece.from) {
            if (piece.held == 0) CopyRun(band, piece.run, nullptr, clear, base);
            const Band alone{band.top, band.bottom, {piece.run}, {}};
            FillEach(piece.held, piece.from, alone, base);
        }
        // What a tile keeps over nothing is drawn anew when the same triangles first stand still.
        auto keep = [&](Bitmap& into, StillPictures::TileLayer& layer, std::size_t from,
                        std::size_t to) {
            // Zeroed first, because `Shown` takes a pixel of zero as not drawn, and old pixels
            // would count as part of the new layer.
            for (int y = band.top; y < band.bottom; ++y) {
                std::fill(into.Row(y) + piece.run.left, into.Row(y) + piece.run.right, 0u);
            }
            const Band alone{band.top, band.bottom, {piece.run}, {}};
            FillEach(from, to, alone, into);
            const PixelRect area{piece.run.left, band.top, piece.run.right - piece.run.left,
                                 band.bottom - band.top};
            layer.shown = Shown(into, area, layer.opaqueRows);
            layer.isOpaque = IsEveryRow(layer.opaqueRows, area.height);
        };
        for (int m = 0; m < piece.middleCount; ++m) {
            const Middle& between = piece.middles[m];
            if (between.isNew) {
                keep(still.MiddlePicture(between.slot), still.MiddleOf(piece.tile, between.slot),
                     between.start, between.end);
            }
        }
        if (piece.isTopNew) keep(still.Top(), still.TopOf(piece.tile), piece.to, end);
    }
    // Comes after the loop, since it copies the base just brought up and skips rows by the opaque
    // rows just found for new tops.
    LayBeneath(band, clear, over, target);
}

// Opaque rows are known per tile, so a piece wider than one, like the whole rows that the cover is
// drawn with, hides none.
uint32_t BandPainter::RowsHidden(const Band& band, const Piece& piece, const Cover* over,
                                 int columns) {
    // What is drawn beneath is taken into the under as it stands, and shows again from there.
    if (piece.isUnderNew || piece.run.right - piece.run.left > kTileSize) return 0;
    uint32_t rows = piece.isUnderTop ? still.TopOf(piece.tile).opaqueRows : 0;
    if (over) {
        // A row hidden by either is hidden: 0x0F from the top and 0x3C from the cover make 0x3F.
        rows |= over->OpaqueRowsOf(static_cast<std::size_t>(band.top / kTileSize) * columns +
                                   piece.run.left / kTileSize);
    }
    return rows;
}

void BandPainter::LayBeneath(const Band& band, uint32_t clear, const Cover* over, Bitmap& target) {
    // Opaque pixels are laid without reading what lies beneath them, so the rows that the top or
    // the cover is opaque all along need nothing beneath. Pieces side by side that are drawn over
    // the same rows of the same picture are copied in one go.
    const Bitmap& base = still.Base();
    const int columns = TileColumns(target.width);
    const Piece* const pieces = band.pieces.data();
    const std::size_t count = band.pieces.size();
    for (std::size_t i = 0; i < count;) {
        const Piece& piece = pieces[i];
        const uint32_t hidden = RowsHidden(band, piece, over, columns);
        if (piece.isOnUnder) {
            KeepUnder(band, piece.run, false, target, hidden);
            ++i;
            continue;
        }
        Run run = piece.run;
        for (++i; i < count; ++i) {
            const Piece& next = pieces[i];
            // One copy has one source and one mask of skipped rows, so a neighbour joins only if
            // it touches the run and agrees in both.
            if (piece.isOverHidden || next.run.left != run.right || next.isOnUnder ||
                next.isOverHidden != piece.isOverHidden || next.isOnBase != piece.isOnBase ||
                RowsHidden(band, next, over, columns) != hidden) {
                break;
            }
            run.right = next.run.right;
        }
        if (!piece.isOverHidden) {
            CopyRun(band, run, piece.isOnBase ? &base : nullptr, clear, target, hidden);
        }
    }
}

void BandPainter::DrawInTurn(const Band& band, std::size_t end, Bitmap& target) {
    // Each triangle is drawn over the pieces that do not hold it already, side by side ones in
    // one go, so that a span is worked out once however many tiles it crosses. A piece's middle
    // is laid when the triangles reach it.
    auto last = [end](const Piece& piece) {
        return piece.isUnderTop ? piece.to : static_cast<uint32_t>(end);
    };
    // Needs at least one piece in the band, as the least of an empty range is undefined.
    uint32_t first = std::ranges::min(band.pieces, {}, &Piece::from).from;
    Band drawn{band.top, band.bottom, {}, {}};
    // Each turn draws a stretch of triangles over which no piece starts, stops or changes. With an
    // end of 20, a piece from 0 and another from 5 whose middle holds 8 to 12, the stretches are 0
    // to 5 for the first alone, 5 to 8 for both, 8 to 12 for the first alone, and 12 to 20 for
    // both.
    while (first < end) {
        uint32_t next = static_cast<uint32_t>(end);
        drawn.runs.clear();
        for (const Piece& piece : band.pieces) {
            auto bound = [&](uint32_t at) {
                // Indices already reached are passed over, so `next` stays above `first` and the
                // loop moves on.
                if (at > first) next = std::min(next, at);
            };
            bound(piece.from);
            bound(last(piece));
            if (piece.isUnderNew) {
                // Taken before a middle starting at the same index is laid, so that the under
                // holds only what comes before `underAt`.
                if (piece.underAt == first) KeepUnder(band, piece.run, true, target);
                bound(piece.underAt);
            }
            bool isHeld = false;
            for (int m = 0; m < piece.middleCount; ++m) {
                const Middle& between = piece.middles[m];
                if (between.start == first) {
                    Lay(still.MiddlePicture(between.slot),
                        still.MiddleOf(piece.tile, between.slot).shown, target);
                }
                bound(between.start);
                bound(between.end);
                isHeld |= first >= between.start && first < between.end;
            }
            if (isHeld) continue;
            if (piece.from > first || last(piece) <= first) continue;
            if (!drawn.runs.empty() && drawn.runs.back().right == piece.run.left) {
                drawn.runs.back().right = piece.run.right;
            } else {
                drawn.runs.push_back(piece.run);
            }
        }
        // An empty stretch that ends sooner is no reason to stop, since a piece may begin after
        // it.
        if (drawn.runs.empty() && next == end) break;
        FillEach(first, next, drawn, target);
        first = next;
    }
    // An under that ends after everything drawn is taken now.
    for (const Piece& piece : band.pieces) {
        if (piece.isUnderNew && piece.underAt >= first) KeepUnder(band, piece.run, true, target);
    }
    // The tops hold the later triangles, so they go over everything drawn in turn, and after the
    // last unders are taken, which would otherwise hold them too.
    for (const Piece& piece : band.pieces) {
        if (piece.isUnderTop) Lay(still.Top(), still.TopOf(piece.tile).shown, target);
    }
}

void BandPainter::FillEach(std::size_t from, std::size_t to, const Band& band,
                           Bitmap& target) const {
    if (band.runs.empty()) return;
    const auto top = static_cast<float>(band.top);
    const auto bottom = static_cast<float>(band.bottom);
    // The runs lie from left to right.
    const auto left = static_cast<float>(band.runs.front().left);
    const auto right = static_cast<float>(band.runs.back().right);
    // Bounds and triangles are read by the same index, so the two lists must stay in step.
    const Bounds* const bounds = shapes.bounds.data();
    const Triangle* const triangles = shapes.triangles.data();
    for (std::size_t t = from; t < to; ++t) {
        const Bounds& each = bounds[t];
        // The test spans from the first run to the last, so a triangle lying in a gap between runs
        // still reaches `Fill`, which is given the runs themselves. Touching edges count as
        // inside.
        if (each.top <= bottom && each.bottom >= top && each.left <= right && each.right >= left) {
            TriangleFill::Fill(triangles[t], band, target);
        }
    }
}

}  // namespace corvane::engine::raster
