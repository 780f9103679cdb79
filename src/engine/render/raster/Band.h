#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace corvane::engine::raster {

/// Columns of pixels, from `left` up to `right`.
struct Run {
    int left, right;
};

/// How many pictures between moving triangles a tile may keep.
constexpr int kMiddles = 2;

/// Of a tile's piece, the triangles from `start` up to `end` that one of its middles, `slot`,
/// holds.
struct Middle {
    uint32_t start = 0, end = 0;
    int slot = 0;
    bool isNew = false;
};

/// A tile, or tiles side by side, drawn with the triangles from `from` on: over a copy of the
/// base when `isOnBase`, which then holds the triangles before `from` that reach it (and which
/// is brought up to there first if it holds only those before `held`; in a tile that the
/// triangles from `held` on hide, nothing of what it held shows), or else over nothing.
/// Those of each of its `middles` are not drawn: the tile's middle, which holds them, is laid
/// in their place (drawn anew first when it `isNew`).
/// When `isUnderTop`, only those up to `to` are drawn, and the tile's top, which holds the
/// rest, is laid over them (drawn anew first when `isTopNew`).
struct Piece {
    Run run;
    uint32_t tile = 0;  ///< the index of the tile, for what it keeps
    uint32_t from;
    uint32_t held;
    bool isOnBase;
    uint32_t to = 0;
    bool isUnderTop = false;
    bool isTopNew = false;
    std::array<Middle, kMiddles> middles{};
    int middleCount = 0;
    /// Whether it is drawn over a copy of its under, not of the base.
    bool isOnUnder = false;
    /// Whether the triangles from `from` on hide all of it, so that it is drawn over what it
    /// holds.
    bool isOverHidden = false;
    /// Where the tile is copied to its under, once the triangles before it are drawn: at the
    /// index `underAt`, when `isUnderNew`.
    uint32_t underAt = 0;
    bool isUnderNew = false;
};

/// A row of tiles, of which the runs are drawn, each tile as its piece says.
struct Band {
    int top, bottom;
    std::vector<Run> runs;
    std::vector<Piece> pieces;  ///< from left to right, as the runs
};

}  // namespace corvane::engine::raster
