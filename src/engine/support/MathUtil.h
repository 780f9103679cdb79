#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace corvane::engine {

inline constexpr float kPi = std::numbers::pi_v<float>;

constexpr float ToRadians(float degrees) { return degrees * kPi / 180; }

/// Drops the fraction. What does not fit becomes the nearest int, and not-a-number becomes 0.
inline int TruncateToInt(double value) {
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, INT_MIN, INT_MAX));
}
/// Halves go to the even neighbour: 0.5 is 0, 1.5 is 2.
inline int RoundToInt(double value) { return TruncateToInt(std::nearbyint(value)); }
inline int FloorToInt(double value) { return TruncateToInt(std::floor(value)); }
inline int CeilToInt(double value) { return TruncateToInt(std::ceil(value)); }
/// To so many decimals, halves to even.
inline double Round(double value, int decimals = 0) {
    const double scale = std::pow(10.0, decimals);
    return std::nearbyint(value * scale) / scale;
}

/// Unlike `std::clamp` this is safe when the bounds cross: the lower one is tested first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
    return value < min ? min : value > max ? max : value;
}
constexpr float Clamp01(float value) { return Clamp(value, 0, 1); }
/// Does not clamp `t`.
constexpr float Lerp(float from, float to, float t) { return from + (to - from) * t; }
/// From 0 to 1; 0 when the ends are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}
constexpr float MoveTowards(float value, float target, float mostStep) {
    return value + Clamp(target - value, -mostStep, mostStep);
}

}  // namespace corvane::engine
