/*
 * Does the less trivial arithmetic of rectangles, colors and 2D affine maps. The functions keep no
 * state between calls, and the rectangle ones work on corners and build their results through
 * Rect's own helpers.
 */
#include "engine/support/Geometry.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/support/MathUtil.h"
#include "engine/support/Strings.h"

namespace corvane::engine {

Rect Rect::Intersection(const Rect& other) const {
    const Vec2 min = glm::max(Min(), other.Min());
    // The inner max stops a negative size: spans 0 to 10 and 20 to 30 give a width of 0 at 20,
    // which IsEmpty reports and Overlaps relies on.
    return FromCorners(min, glm::max(min, glm::min(Max(), other.Max())));
}

Rect Rect::Union(const Rect& other) const {
    return FromCorners(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

std::optional<Color> Color::Parse(std::string_view text) {
    static constexpr std::pair<std::string_view, Color> kNamed[] = {
        {"white", White()},           {"black", Black()},
        {"clear", Clear()},           {"red", FromRgb(0xff0000)},
        {"green", FromRgb(0x00ff00)}, {"blue", FromRgb(0x0000ff)},
        {"grey", FromRgb(0x808080)},  {"yellow", FromRgb(0xffeb04)},
        {"gray", FromRgb(0x808080)},  {"orange", FromRgb(0xff8000)}};
    for (const auto& [name, color] : kNamed) {
        if (EqualsIgnoreCase(text, name)) return color;
    }
    if (!text.starts_with('#')) return std::nullopt;
    text.remove_prefix(1);
    std::string digits;
    // Short forms double each digit, so "#f80" becomes "ff8800" and then gets "ff" as its alpha.
    for (const char digit : text) digits.append(text.size() <= 4 ? 2 : 1, digit);
    if (digits.size() == 6) digits += "ff";
    unsigned rgba = 0;
    const char* end = digits.data() + digits.size();
    // Comparing the end pointer refuses text that is hexadecimal only at its start.
    if (digits.size() != 8 || std::from_chars(digits.data(), end, rgba, 16).ptr != end) {
        return std::nullopt;
    }
    return FromRgb(rgba >> 8, (rgba & 255) / 255.f);
}

Color Lerp(const Color& from, const Color& to, float t) {
    return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t),
            Lerp(from.a, to.a, t)};
}

Matrix Matrix::Compose(Vec2 position, float degrees, Vec2 scale) {
    if (degrees == 0) return {scale.x, 0, 0, scale.y, position.x, position.y};
    const float cos = std::cos(ToRadians(degrees));
    const float sin = std::sin(ToRadians(degrees));
    return {cos * scale.x, sin * scale.x, -sin * scale.y, cos * scale.y, position.x, position.y};
}

Rect Matrix::Bounds(const Rect& rect) const {
    // Absolute values keep the size positive under mirroring and turning: a 4 by 2 box turned by
    // 90 degrees becomes 2 by 4.
    const Vec2 size{std::abs(a * rect.width) + std::abs(c * rect.height),
                    std::abs(b * rect.width) + std::abs(d * rect.height)};
    return Rect::Around(Apply(rect.Center()), size);
}

Matrix Matrix::Inverse() const {
    constexpr float kFlat = 1e-12f;
    constexpr float kFarAway = 1e6f;
    const float det = a * d - b * c;
    // Dividing by a determinant this near zero would give huge or infinite entries; a scale of 0
    // on one axis is enough to get here.
    if (std::abs(det) < kFlat) return {0, 0, 0, 0, kFarAway, kFarAway};
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

}  // namespace corvane::engine
