#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/raster/Band.h"
#include "engine/render/raster/Reach.h"
#include "engine/render/raster/TileGeometry.h"

namespace corvane::engine::raster {

/// The pictures each tile keeps of its triangles that stand still, so that a tile that changes
/// draws again only what moves: its base, beneath everything that moves; its middles, between
/// two that move; its top, above the last that moves; and its under, as it was drawn beneath
/// the first that changed. Asked as the changes are found, of each tile that changed, how its
/// piece is drawn; and then, by the threads that draw it, for the pictures themselves. The top,
/// the middles and the under are made when a screen first needs them, and given up when no tile
/// has used them for a while.
class StillPictures {
public:
    /// What the base keeps of a tile: the picture of the first `count` of the triangles that
    /// reach it, while those are as they were (`signature`).
    struct TileBase {
        uint32_t count = 0;
        uint64_t signature = 0;
    };
    /// What the under keeps of a tile: the picture, as it was drawn, of the first `count`
    /// triangles that reach it, while those are as they were (`signature`); and how many it is
    /// to hold, and for how many frames running fewer have stayed the same.
    struct TileUnder {
        uint32_t count = 0;
        uint64_t signature = 0;
        uint32_t wanted = 0;
        uint32_t framesBelow = 0;
    };
    /// What the top, or the middle, keeps of a tile: the picture, over nothing, of `count` of its
    /// triangles that stand still from `start` on, while those are as they were (`signature`).
    /// The top holds the last of them beneath the cover, above the last that moves; the middle
    /// the most that stand together between two that move. Either is drawn only once the same
    /// triangles have stood so in two frames running, so that a tile whose moving triangles take
    /// turns draws them as it did.
    struct TileLayer {
        uint32_t count = 0;
        uint32_t start = 0;
        uint64_t signature = 0;
        bool isDrawn = false;
        /// Once drawn, where in the tile it is not clear: all that is laid of it; whether it is
        /// opaque all over the tile, and which of the tile's rows it is opaque all along.
        PixelRect shown{};
        bool isOpaque = false;
        uint32_t opaqueRows = 0;

        bool IsSame(const TileLayer& other) const {
            return count == other.count && start == other.start && signature == other.signature;
        }
    };

    /// Fits the records to a screen of this many tiles, before its changes are found, and gives
    /// up the pictures it no longer uses.
    void Fit(const Bitmap& target, int columns, std::size_t tileCount);
    /// Counts a frame that was not drawn, as it was the last one, and gives up what no frame has
    /// used for long.
    void PassUndrawn(const Bitmap& target);
    /// Tells the tile whether most of it moves now: one that keeps moving keeps no under.
    void Settle(std::size_t tile, const Reach& reach, float tileArea);
    /// How the tile, which changed, is to be drawn over its base, its under and beneath its top;
    /// and whether its base grows to hold more of what lies beneath.
    Piece PieceOf(std::size_t tile, const Reach& reach, Run run, const Bitmap& target,
                  bool& isBaseGrowing);
    /// Then, of a piece that is drawn, what its middles hold and where its under is taken.
    void Finish(Piece& piece, const Reach& reach, const Bitmap& target, int columns,
                std::size_t tileCount);

    const TileBase* Bases() const { return tileBases.data(); }
    const TileUnder* Unders() const { return tileUnders.data(); }
    Bitmap& Base() { return base; }
    Bitmap& Top() { return top; }
    Bitmap& MiddlePicture(int slot) { return middles[slot]; }
    TileLayer& TopOf(std::size_t tile) { return tileTops[tile]; }
    TileLayer& MiddleOf(std::size_t tile, int slot) { return tileMiddles[tile][slot]; }
    /// Of a tile's under, the row that holds row `y` of the band from `top` down, from the
    /// column `left` of the tile.
    uint32_t* UnderRow(int top, int left, int y) {
        const int first = (top / kTileSize * underColumns + left / kTileSize) * kTileSize;
        return under.Row(first + y - top);
    }

private:
    /// Gives up the pictures kept aside that no frame has used for long, or that fit no longer.
    void GiveBackUnused(const Bitmap& target, int columns, std::size_t tileCount);
    void KeepMiddles(Piece& piece, const Reach& reach, const Bitmap& target);
    void KeepUnder(Piece& piece, const Reach& reach, int columns, std::size_t tileCount);

    /// For each tile, the picture of its first triangles, which have stood still for a while:
    /// a tile that changes is drawn from a copy of it, with only the triangles after those.
    Bitmap base;
    std::vector<TileBase> tileBases;
    /// For each tile, the picture over nothing of its last triangles beneath the cover, which
    /// have stood still for a while above one that moves: laid over the tile each time that one
    /// is drawn again.
    Bitmap top;
    std::vector<TileLayer> tileTops;
    /// For each tile, the pictures over nothing of the groups of triangles that stand still
    /// together between two that move and cover the most of it: laid in their place each time
    /// the tile is drawn again.
    std::array<Bitmap, kMiddles> middles;
    std::vector<std::array<TileLayer, kMiddles>> tileMiddles;
    /// For each tile, the picture as it was drawn of its first triangles up to the first that
    /// changed: a tile in which only what lies above them changes is drawn again from a copy of
    /// it. Each tile's pixels lie apart from the others', in `underColumns` to a row.
    Bitmap under;
    int underColumns = 0;
    std::vector<TileUnder> tileUnders;
    /// For each tile, for how many frames running most of it has not been moving. A tile keeps
    /// no under until it has settled so long: where nearly everything moves, it would be copied
    /// for nothing. Its top and middles, which hold what stands still between and above what
    /// moves, it keeps.
    std::vector<uint32_t> tilesSettled;
    /// The frames drawn, and the last in which a tile used the top, each middle and the under.
    uint64_t frames = 0, topUsed = 0, underUsed = 0;
    std::array<uint64_t, kMiddles> middlesUsed{};
};

}  // namespace corvane::engine::raster
