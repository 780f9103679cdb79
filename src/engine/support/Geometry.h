#pragma once

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <optional>
#include <string_view>

namespace corvane::engine {

/// Zero unless set. `glm::length`, `distance`, `dot`, `normalize` and `mix` work on it.
using Vec2 = glm::vec2;

inline Vec2 operator*(Vec2 vector, double factor) { return vector * static_cast<float>(factor); }
inline Vec2 operator/(Vec2 vector, double divisor) { return vector / static_cast<float>(divisor); }

/// An upright rectangle; `x` and `y` are its top left corner.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static Rect FromCorners(Vec2 min, Vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    static Rect Around(Vec2 center, Vec2 size) {
        return FromCorners(center - size / 2.f, center + size / 2.f);
    }

    float Right() const { return x + width; }
    float Bottom() const { return y + height; }
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {Right(), Bottom()}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    bool Contains(Vec2 point) const {
        return point.x >= x && point.x <= Right() && point.y >= y && point.y <= Bottom();
    }
    bool Overlaps(const Rect& other) const { return !Intersection(other).IsEmpty(); }
    Rect Intersection(const Rect& other) const;
    Rect Union(const Rect& other) const;
    bool operator==(const Rect&) const = default;
};

/// A distance from each edge.
struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    Rect Shrink(const Rect& rect) const {
        return {rect.x + left, rect.y + top, rect.width - left - right, rect.height - top - bottom};
    }
    bool operator==(const Insets&) const = default;
};

/// Channels run from 0 to 1. White unless set.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    /// From 0xRRGGBB.
    static constexpr Color FromRgb(unsigned rgb, float alpha = 1) {
        return {(rgb >> 16 & 255) / 255.f, (rgb >> 8 & 255) / 255.f, (rgb & 255) / 255.f, alpha};
    }
    /// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a common name.
    static std::optional<Color> Parse(std::string_view text);

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color&) const = default;
};

/// These do not clamp `t`.
inline Vec2 Lerp(Vec2 from, Vec2 to, float t) { return from + (to - from) * t; }
Color Lerp(const Color& from, const Color& to, float t);

/// A 2D affine map: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct Matrix {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    /// Scales, then turns clockwise, then moves.
    static Matrix Compose(Vec2 position, float degrees, Vec2 scale);

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The upright box round the mapped rectangle.
    Rect Bounds(const Rect& rect) const;
    /// A map that flattens everything has an inverse that sends every point far away.
    Matrix Inverse() const;
    /// First `inner`, then this.
    Matrix operator*(const Matrix& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    bool operator==(const Matrix&) const = default;
};

}  // namespace corvane::engine
