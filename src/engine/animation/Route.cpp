/*
 * Lays out the stops, or curves sampled through them, as points with the running distance at each,
 * so that a fraction of the whole is looked up by distance and uneven gaps don't change the pace.
 */
#include "engine/animation/Route.h"

#include <algorithm>
#include <cmath>

namespace corvane::engine {

namespace {

constexpr int kPiecesPerBend = 16;

/// A Catmull-Rom spline from `b` to `c`.
Vec2 Bend(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float t) {
    const Vec2 cubic = (b - c) * 3.f + d - a;
    const Vec2 square = a * 2.f - b * 5.f + c * 4.f - d;
    return b + ((cubic * t + square) * t + c - a) * (t / 2);
}

}  // namespace

Route::Route(const std::vector<Vec2>& stops, bool isSmooth) {
    for (std::size_t i = 0; i < stops.size(); ++i) {
        Add(stops[i]);
        if (!isSmooth || i + 1 == stops.size()) continue;
        // At either end of the route the end stop stands in for the neighbour it lacks.
        const Vec2& before = stops[i == 0 ? 0 : i - 1];
        const Vec2 after = stops[std::min(i + 2, stops.size() - 1)];
        for (int piece = 1; piece < kPiecesPerBend; ++piece) {
            const float t = static_cast<float>(piece) / kPiecesPerBend;
            Add(Bend(before, stops[i], stops[i + 1], after, t));
        }
    }
}

void Route::Add(Vec2 point) {
    const Vec2 step = points.empty() ? Vec2{0, 0} : point - points.back();
    distances.push_back(Length() + std::hypot(step.x, step.y));
    points.push_back(point);
}

Vec2 Route::At(float progress) const {
    if (points.empty()) return {0, 0};
    const float distance = std::max(progress, 0.f) * Length();
    // `next` lies strictly beyond `distance`, which skips repeated points, so the division below
    // is never by zero. Stops (0,0), (3,4) and (3,14) lie at 0, 5 and 15; progress 0.5 gives a
    // distance of 7.5, `next` 2, `part` 0.25 and the point (3, 6.5).
    const std::size_t next = std::ranges::upper_bound(distances, distance) - distances.begin();
    if (next == points.size()) return points.back();
    const float part = (distance - distances[next - 1]) / (distances[next] - distances[next - 1]);
    return points[next - 1] + (points[next] - points[next - 1]) * part;
}

}  // namespace corvane::engine
