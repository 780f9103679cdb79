/*
 * Counts by tweening a fraction from 0 to 1 and moving that share of the distance from the start.
 */
#include "game/ui/effects/NumberAnimator.h"

namespace corvane::ui {

REGISTER(NumberAnimator);

Tween NumberAnimator::AnimateCount(std::uint64_t startValue, std::uint64_t endValue,
                                   Action<std::uint64_t> onUpdate) {
    if (startValue == endValue) {
        onUpdate(startValue);
        return {};
    }
    const bool rises = endValue > startValue;
    // The smaller is taken from the larger, as unsigned values would wrap: 100 to 40 gives 60, so
    // half way reports 70.
    const std::uint64_t distance = rises ? endValue - startValue : startValue - endValue;
    const auto report = [=](float t) {
        const auto moved =
            static_cast<std::uint64_t>(static_cast<long double>(distance) * Clamp01(t));
        onUpdate(rises ? startValue + moved : startValue - moved);
    };
    return Tween::Value(0, 1, duration, {this, report}).SetEase(ease);
}

}  // namespace corvane::ui
