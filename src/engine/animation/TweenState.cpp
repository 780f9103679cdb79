/*
 * Keeps the running tweens and moves them on once a frame. Time becomes a round and a progress
 * within it, which is eased for the tween's own change and passed on plain to its steps. Callbacks
 * may start or kill tweens at any point, so the list is only marked and appended to while it is
 * walked, and is cleaned up afterwards.
 */
#include "engine/animation/TweenState.h"

#include <algorithm>
#include <limits>
#include <ranges>

#include "engine/scene/Frame.h"
#include "engine/support/Boundary.h"
#include "engine/support/Clock.h"

namespace corvane::engine {

namespace {

constexpr double kPastTheEnd = std::numeric_limits<double>::infinity();

// Allocated and never freed, so it can still be used while other statics are destroyed at exit.
std::vector<std::shared_ptr<TweenState>>& Running() {
    static auto& running = *new std::vector<std::shared_ptr<TweenState>>;
    return running;
}

const FrameHook hook(Phase::Animation, TweenState::AdvanceAll);

}  // namespace

Tween TweenState::Start(Identity owner, float seconds, Begin begin) {
    auto state = std::make_shared<TweenState>();
    state->owner = owner;
    state->length = std::max(seconds, 0.f);
    state->begin = std::move(begin);
    Running().push_back(state);
    return Tween(std::move(state));
}

void TweenState::AdvanceAll() {
    auto& running = Running();
    // Those that a callback starts wait for the next frame.
    for (std::size_t i = 0, count = running.size(); i < count; ++i) {
        // Refers to the state, not to its slot, so it stays valid when a callback starts a tween
        // and the list grows.
        TweenState& tween = *running[i];
        if (tween.isStep || tween.isPaused || tween.IsOver()) continue;
        tween.elapsed += tween.isUnscaled ? Clock::UnscaledDeltaTime() : Clock::DeltaTime();
        Guard("Tween", [&] { tween.Seek(tween.elapsed); });
    }
    // Steps can go because their sequence holds them.
    std::erase_if(running, [](const auto& tween) { return tween->isStep || tween->IsOver(); });
}

// Only marks them, as it may be called from within the loop of `AdvanceAll`. Tweens started by a
// completion are spared.
void TweenState::KillEach(const std::function<bool(const TweenState&)>& matches, bool complete) {
    auto& running = Running();
    for (std::size_t i = 0, count = running.size(); i < count; ++i) {
        TweenState& tween = *running[i];
        if (!tween.isStep && !tween.IsOver() && matches(tween)) tween.Kill(complete);
    }
}

float TweenState::Duration() const {
    return delay + length * static_cast<float>(std::max(loops, 1));
}

void TweenState::Kill(bool complete) {
    if (IsOver()) return;
    // Has to come before `isKilled` is set, since `Seek` ignores a killed tween.
    if (complete && loops != Tween::kForever) Seek(kPastTheEnd);
    isKilled = true;
}

void TweenState::Seek(double seconds) {
    if (IsStopped() || (seconds < delay && !hasBegun)) return;
    if (!std::exchange(hasBegun, true)) {
        onStart();
        if (IsStopped()) return;
        if (begin) show = begin();
    }

    const double time = std::max(seconds - delay, 0.0);
    // A length of 0 is at its end at once, which also avoids the division below. With length 2 and
    // 3 loops, a time of 4.5 is round 2 at progress 0.25.
    const bool isAtEnd =
        length <= 0 || (loops != Tween::kForever && time >= double{length} * loops);
    const int index = isAtEnd ? std::max(loops, 1) - 1 : static_cast<int>(time / length);
    if (index > round) {
        // A frame can step over the end of a round, so that end is shown first and late steps
        // still get to finish.
        ShowRound(round, 1);
        if (loopType == LoopType::Restart) Rewind();
    }
    round = index;
    ShowRound(index, isAtEnd ? 1 : static_cast<float>(time / length - index));
    if (isAtEnd && !IsStopped() && !std::exchange(hasCompleted, true)) onComplete();
}

void TweenState::ShowRound(int index, float progress) {
    if (IsStopped()) return;
    // Mirrored before easing, so the way back retraces the same values: 0.25 of round 1 shows
    // 0.75.
    if (loopType == LoopType::Yoyo && index % 2 == 1) progress = 1 - progress;
    if (show) show(Eased(ease, progress));
    ShowSteps(progress);
}

void TweenState::ShowSteps(float progress) {
    const float before = std::exchange(shownProgress, progress);
    const float time = progress * length;
    if (progress < before) {
        // Backwards, so that where two steps change the same thing, the start of the earlier one
        // is written last. Steps without length, such as callbacks, do not run on the way back.
        for (const Step& step : steps | std::views::reverse) {
            TweenState& tween = *step.tween;
            if (!tween.hasBegun || tween.length <= 0) continue;
            if (before * length < step.start || time >= step.start + tween.Duration()) continue;
            tween.hasCompleted = false;
            tween.Seek(time - step.start);
        }
        return;
    }
    for (std::size_t i = 0; i < steps.size() && !IsStopped(); ++i) {
        // A copy, as a callback may add steps and move the vector.
        const Step step = steps[i];
        if (step.tween->hasCompleted || time < step.start) continue;
        step.tween->Seek(progress >= 1 ? kPastTheEnd : time - step.start);
    }
}

void TweenState::Rewind() {
    // Makes the next progress count as forward. Steps stay begun, so they start again from the
    // values first read.
    shownProgress = 0;
    for (const Step& step : steps) {
        step.tween->hasCompleted = false;
        step.tween->round = 0;
        step.tween->Rewind();
    }
}

}  // namespace corvane::engine
