/*
 * Computes easing curves from one starting shape per family; Eased mirrors that shape to get the
 * out and in-out forms. Its index arithmetic relies on Ease listing the families in the order of
 * Family, three at a time from InSine on.
 */
#include "engine/animation/Ease.h"

#include <cmath>
#include <numbers>

namespace corvane::engine {

namespace {

constexpr float kHalfTurn = std::numbers::pi_v<float>;
constexpr float kOvershoot = 1.70158f;

/// The curves, in the order in which `Ease` lists them in threes: in, out, in and out.
enum class Family { Sine, Quad, Cubic, Quart, Expo, Circ, Back, Elastic, Bounce };

float Bounced(float t) {
    constexpr float kFirstFall = 2.75f;
    const auto arc = [t](float middle, float low) {
        // Neighbouring arcs meet at 1: at t = 2 / 2.75, x is 0.5 and 0.25 + 0.75 = 1.
        const float x = t * kFirstFall - middle;
        return x * x + low;
    };
    if (t < 1 / kFirstFall) return arc(0, 0);
    if (t < 2 / kFirstFall) return arc(1.5f, 0.75f);
    if (t < 2.5f / kFirstFall) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

float In(Family family, float t) {
    switch (family) {
        case Family::Sine: return 1 - std::cos(t * kHalfTurn / 2);
        case Family::Quad: return t * t;
        case Family::Cubic: return t * t * t;
        case Family::Quart: return t * t * t * t;
        case Family::Expo: return std::exp2(10 * (t - 1));
        case Family::Circ: return 1 - std::sqrt(1 - t * t);
        case Family::Back: return t * t * ((kOvershoot + 1) * t - kOvershoot);
        case Family::Elastic:
            return std::exp2(10 * (t - 1)) * std::cos((t - 1) * kHalfTurn * 20 / 3);
        case Family::Bounce: return 1 - Bounced(1 - t);
    }
    return t;
}

}  // namespace

float Eased(Ease ease, float progress) {
    // Some shapes miss the ends slightly, as Expo starts at 2^-10, and Circ needs t within 1 for
    // its root.
    if (progress <= 0) return 0;
    if (progress >= 1) return 1;
    if (ease == Ease::Linear) return progress;
    if (ease == Ease::Step) return 0;

    // OutQuad has index 4: family 1, Quad, and remainder 1, out. At 0.5 it gives 1 - 0.25 = 0.75.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const auto family = static_cast<Family>(index / 3);
    if (index % 3 == 0) return In(family, progress);
    if (index % 3 == 1) return 1 - In(family, 1 - progress);
    return progress < 0.5f ? In(family, 2 * progress) / 2 : 1 - In(family, 2 - 2 * progress) / 2;
}

}  // namespace corvane::engine
