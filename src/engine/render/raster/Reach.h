#pragma once

#include <array>
#include <cstdint>

#include "engine/render/raster/Band.h"

namespace corvane::engine::raster {

/// What the triangles of this frame make of a tile, found as they are gone through in order.
struct Reach {
    /// Of a tile's first triangles, those that are alike in some way: how many, what they are,
    /// and the index after the last of them.
    struct Leading {
        uint32_t count = 0;
        uint64_t signature = 0;
        uint32_t end = 0;
    };
    /// The index of the first triangle that shows in it: those before it lie wholly beneath
    /// triangles that hide it.
    uint32_t start = 0;
    uint32_t count = 0;
    Leading still;      ///< of the first triangles, those that have stood still a while
    uint32_t from = 0;  ///< the index after the last triangle that its base holds
    bool isStillSoFar = true;
    /// The index after the last that has not stood still a while.
    uint32_t movingEnd = 0;
    /// Of the triangles after that one and beneath the cover, all still: how many, what they
    /// are, and about how much of the tile they cover.
    uint32_t stillAfterCount = 0;
    uint64_t stillAfterSignature = 0;
    float stillAfterArea = 0;
    /// About how much of the tile what has not stood still a while covers, beneath the
    /// cover, and what stands still above the first of those.
    float movingArea = 0, stillAboveArea = 0;
    /// The same for the few groups of still ones between two that are not, those that cover
    /// the most of the tile; with the index of the first, and of the one that is not still
    /// after them.
    struct Between {
        uint32_t count = 0;
        uint64_t signature = 0;
        float area = 0;
        uint32_t start = 0, end = 0;
    };
    std::array<Between, kMiddles> middles{};
    /// Of the first triangles, those unchanged since the last frame.
    bool isSameSoFar = true;
    Leading same;
    /// The index after the last triangle that its under holds.
    uint32_t underFrom = 0;
    /// Where the under is to be taken: the index after the triangle that makes up its count,
    /// and what they are.
    uint32_t underAt = 0;
    uint64_t underSignature = 0;
};

}  // namespace corvane::engine::raster
