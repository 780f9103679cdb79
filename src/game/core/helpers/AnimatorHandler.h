#pragma once

#include <string>

#include "engine/animation/Animator.h"

namespace corvane::core {

/// Sets a trigger and calls back after the clip's length. Unlike the animator's own callbacks,
/// this one also comes if the animator is hidden, interrupted or destroyed meanwhile.
class AnimatorHandler {
public:
    static void PlayAnimation(engine::Ref<engine::Animator> animator, std::string trigger,
                              engine::Action<> onEnd = {}, float waitTime = 0);
};

}  // namespace corvane::core
