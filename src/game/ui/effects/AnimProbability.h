#pragma once

#include "game/core/Core.h"

namespace corvane::ui {

/// An idle animation, and the draws from 0 to 100 that pick it.
struct AnimProbabilityData {
    bool IsInProbabilityRange(int draw) const {
        return minProbability <= draw && draw <= maxProbability;
    }
    /// From `minLoop` up to, but not including, `maxLoop`.
    int GetAnimationLoopCount() const { return Random::Cosmetic().Range(minLoop, maxLoop); }

    std::string animName;
    int minProbability = 0;
    int maxProbability = 0;
    int minLoop = 1;
    int maxLoop = 1;
    FIELDS(animName, minProbability, maxProbability, minLoop, maxLoop)
};

struct AnimProbabilityDistribution {
    /// The first entry also takes the draws that no range holds.
    const AnimProbabilityData& GetRandomAnim() const {
        const int draw = Random::Cosmetic().Range(0, 101);
        for (const AnimProbabilityData& animation : animations) {
            if (animation.IsInProbabilityRange(draw)) return animation;
        }
        return animations.at(0);
    }

    std::vector<AnimProbabilityData> animations;
    FIELDS(animations)
};

}  // namespace corvane::ui
