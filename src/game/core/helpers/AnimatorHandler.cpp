/*
 * Fires an animator's trigger after an optional delay and calls back once the clip's length has
 * passed, all in a scheduled coroutine.
 */
#include "game/core/helpers/AnimatorHandler.h"

#include "game/core/Core.h"
#include "game/core/time/CoroutineScheduler.h"

namespace corvane::core {

namespace {

constexpr float kDefaultWaitTime = 0.5f;

Routine Play(Ref<Animator> animator, std::string trigger, Action<> onEnd, float waitTime) {
    if (waitTime > 0) co_await Seconds(waitTime);
    if (animator) animator->SetTrigger(trigger);
    if (!onEnd) co_return;
    // The length is read a frame after the trigger, once the animator could change clips.
    co_await NextFrame();
    if (animator) {
        const float length = animator->CurrentClipLength();
        // A length of 0 waits 0.5 seconds instead.
        waitTime = length > 0 ? length : kDefaultWaitTime;
    }
    const Wait clip = animator && animator->unscaled ? RealSeconds(waitTime) : Seconds(waitTime);
    co_await clip;
    onEnd();
}

}  // namespace

void AnimatorHandler::PlayAnimation(Ref<Animator> animator, std::string trigger, Action<> onEnd,
                                    float waitTime) {
    CoroutineScheduler::Schedule(Play(animator, std::move(trigger), std::move(onEnd), waitTime));
}

}  // namespace corvane::core
