#pragma once

#include <vector>

#include "engine/support/Geometry.h"

namespace corvane::engine {

/// A line through points that can be walked at an even pace.
class Route {
public:
    Route() = default;
    /// A smooth route rounds its corners and still passes through every stop.
    Route(const std::vector<Vec2>& stops, bool isSmooth);

    /// The point at this fraction of the length.
    Vec2 At(float progress) const;
    float Length() const { return distances.empty() ? 0 : distances.back(); }

private:
    void Add(Vec2 point);

    std::vector<Vec2> points;
    std::vector<float> distances;
};

}  // namespace corvane::engine
