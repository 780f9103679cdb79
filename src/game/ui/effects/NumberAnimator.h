#pragma once

#include "engine/animation/Tween.h"
#include "game/core/Core.h"

namespace corvane::ui {

/// Rolls counters up or down. Several may run at once.
class NumberAnimator : public Component {
    COMPONENT(NumberAnimator, Component, duration, ease)

public:
    /// The last value reported is exactly `endValue`.
    Tween AnimateCount(std::uint64_t startValue, std::uint64_t endValue,
                       Action<std::uint64_t> onUpdate);

    float duration = 1;
    Ease ease = Ease::OutQuad;
};

}  // namespace corvane::ui
