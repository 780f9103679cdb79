#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/raster/Band.h"
#include "engine/render/raster/Cover.h"
#include "engine/render/raster/HiddenTiles.h"
#include "engine/render/raster/Reach.h"
#include "engine/render/raster/Shapes.h"
#include "engine/render/raster/StillPictures.h"

namespace corvane::engine::raster {

struct TileReacher;

/// Finds, once a frame's triangles are readied and aged and its cover kept, the tiles whose
/// triangles are not those of the last frame, and what each of them draws; and joins them into
/// the areas that the window takes. Keeps each tile's signature, of all that reaches it, for the
/// next frame, and the target it was drawn into.
class TileChanges {
public:
    TileChanges(const Shapes& shapes, const HiddenTiles& hidden, const Cover& cover,
                StillPictures& still)
        : shapes(shapes), hidden(hidden), cover(cover), still(still) {}

    /// Finds them, for triangles drawn with `seed`, those from `coverStart` on in the cover.
    void Find(uint64_t seed, std::size_t coverStart, const Bitmap& target);
    /// The target no longer holds what was drawn into it: the next drawing fills all of it.
    void ForgetTarget() { lastTarget = nullptr; }
    /// Whether the target is of the size of the last one drawn into.
    bool IsSameSize(const Bitmap& target) const {
        return target.width == lastWidth && target.height == lastHeight;
    }

    /// The rows of tiles to draw, only those that have something to.
    std::vector<Band> bands;
    /// The areas of the target that changed, in rows from the top.
    std::vector<PixelRect> changes;

private:
    /// Goes through every triangle over every tile it spans, for what each tile is reached by.
    void ReachAll(uint64_t seed, std::size_t coverStart, const Bitmap& target);
    /// Starts afresh each of the tiles that triangle `t` hides, of `tiles`, which its bounds span.
    void HideBeneath(const TileReacher& reacher, std::size_t t, PixelRect tiles) const;
    /// Of row `row` of tiles, those to draw, each with its piece.
    Band BandOf(int row, bool isWhole, const Bitmap& target);
    /// Adds the tile to the band, with how it is drawn, unless it is left as it is.
    void AddTile(Band& band, std::size_t tile, Run run, bool isWhole, const Bitmap& target);
    /// Adds the runs of the band to the changes: a run below one of the same width that reaches
    /// down to its top, one of those `open`, lengthens it.
    void JoinChanges(const Band& band, std::vector<std::size_t>& open);

    const Shapes& shapes;
    const HiddenTiles& hidden;
    const Cover& cover;
    StillPictures& still;
    std::vector<uint64_t> tileSignatures, lastTileSignatures;
    std::vector<Reach> reaches;
    /// For each tile drawn last with its cover, or its top and the cover, opaque all over it, the
    /// count of the cover's changes then; or else 0. What moves beneath is not drawn again.
    std::vector<uint32_t> tilesHidden;
    int columns = 0;
    const uint32_t* lastTarget = nullptr;
    int lastWidth = 0, lastHeight = 0;
};

}  // namespace corvane::engine::raster
