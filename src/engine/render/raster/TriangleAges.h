#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/raster/Triangle.h"

namespace corvane::engine::raster {

/// For how many frames a triangle stays the same before a tile's base, middles or top may hold
/// it. What steps a few times a second counts as moving, so that what lies beneath and above it
/// is kept apart from it, and not drawn again each time it steps.
constexpr uint32_t kFramesToKeep = 8;

/// Tells each triangle of a frame, once they are readied, for how long it has stood still.
/// Keeps the last frame's triangles, in the order of the list; and where each lies in it, found
/// by its signature, worked out only in a frame where a triangle is not where it was.
class TriangleAges {
public:
    /// `frames` since the last, through which the list stayed the same.
    void Age(std::vector<Triangle>& triangles, uint32_t frames = 1);

private:
    struct Aged {
        uint64_t signature;
        uint32_t frames;
    };
    std::vector<Aged> ages, lastAges;
    std::vector<uint32_t> lastAgesFound;
};

}  // namespace corvane::engine::raster
