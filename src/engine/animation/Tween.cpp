/*
 * Builds tweens out of two nested lambdas: the outer one runs when the tween begins and reads the
 * starting value, the inner one is called with each eased progress and writes the change. Both are
 * handed to the shared state, which is advanced once a frame, while the handle returned here only
 * adjusts that state. Sequences hold other tweens as steps and drive them by their own time.
 * Settings return the handle itself, so they can be chained.
 */
#include "engine/animation/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/animation/Looks.h"
#include "engine/animation/Route.h"
#include "engine/animation/TweenState.h"
#include "engine/scene/Transform.h"

namespace corvane::engine {

namespace {

constexpr float kFullTurn = 2 * std::numbers::pi_v<float>;
constexpr float kPunchSwings = 1.5f;
constexpr float kShakesPerSecond = 14;

template <class T>
T Between(T from, T to, float progress) {
    // The end is returned as it is, because `from + (to - from)` can miss it by a rounding error.
    // Progress above 1, as from an overshooting ease, goes on past `to`.
    return progress == 1 ? to : from + (to - from) * progress;
}

/// Starts a tween of an object; `begin` is given its transform, which is alive whenever called.
template <class Begin>
Tween OnObject(AnyObject target, float seconds, Begin begin) {
    GameObject* object = target.Get();
    if (!object) return {};
    // Only a raw pointer is captured. The object's identity is the owner, and a tween whose owner
    // is gone stops before `begin` or the change it shows is called.
    return TweenState::Start(object->GetIdentity(), seconds,
                             [=]() -> TweenState::Show { return begin(object->RawTransform()); });
}

// `from` is read in the outer lambda, so a tween with a delay starts from wherever the object is
// once the delay is over, not from where it was when the tween was made.
template <class T, class Get, class Set>
Tween Towards(AnyObject target, T to, float seconds, Get get, Set set) {
    return OnObject(target, seconds, [=](Transform& transform) {
        return [=, &transform, from = std::invoke(get, transform)](float progress) {
            std::invoke(set, transform, Between(from, to, progress));
        };
    });
}

// Reads the position afresh each time and replaces one axis, so a `MoveX` and a `MoveY` can run
// together on one object.
Tween MoveAlong(int axis, AnyObject target, float to, float seconds) {
    return Towards(
        target, to, seconds, [=](Transform& transform) { return transform.Position()[axis]; },
        [=](Transform& transform, float value) {
            Vec2 position = transform.Position();
            position[axis] = value;
            transform.SetPosition(position);
        });
}

/// A swing round the present value. Two at once would leave the object off its mark.
template <class Begin>
Tween Wobble(const char* id, AnyObject target, float seconds, Begin begin) {
    // Completing the earlier wobble puts the object back at rest before the new one reads its
    // resting value. It is found by owner and id, so one renamed with `SetId`, or placed in a
    // sequence, is not completed here. The ease is linear because the swings carry their own
    // fading.
    const Identity owner = IdentityOf(target.Get());
    TweenState::KillEach(
        [&](const TweenState& tween) { return tween.owner == owner && tween.id == id; }, true);
    return OnObject(target, seconds, begin).SetEase(Ease::Linear).SetId(id);
}

}  // namespace

Tween Tween::Value(float from, float to, float seconds, Action<float> apply) {
    return TweenState::Start(apply.Owner(), seconds, [=] {
        return [=](float progress) { apply(Between(from, to, progress)); };
    });
}

Tween Tween::Count(int from, int to, float seconds, Action<int> apply) {
    return TweenState::Start(apply.Owner(), seconds, [=] {
        return [=](float progress) {
            // Worked out in double, since a float is exact for whole numbers only up to
            // 16,777,216. It rounds to the nearest: from 0 to 10, a progress of 0.26 gives 2.6 and
            // reports 3.
            apply(static_cast<int>(std::lround(Between<double>(from, to, progress))));
        };
    });
}

Tween Tween::Delay(float seconds, Action<> then) {
    // With no `begin` there is nothing to show; the tween only lets time pass and then completes.
    return TweenState::Start(then.Owner(), seconds, nullptr).OnComplete(then);
}

Tween Tween::Move(AnyObject target, Vec2 to, float seconds) {
    return Towards(target, to, seconds, &Transform::Position, &Transform::SetPosition);
}

Tween Tween::MoveX(AnyObject target, float to, float seconds) {
    return MoveAlong(0, target, to, seconds);
}

Tween Tween::MoveY(AnyObject target, float to, float seconds) {
    return MoveAlong(1, target, to, seconds);
}

Tween Tween::Jump(AnyObject target, Vec2 to, float height, float seconds) {
    const auto begin = [=](Transform& transform) {
        return [=, &transform, from = transform.WorldPosition()](float progress) {
            // A parabola that is 0 at both ends and `height` in the middle. It is negative because
            // up is towards smaller y: with a height of 100, a quarter of the way gives -75.
            const Vec2 lift{0, -4 * height * progress * (1 - progress)};
            transform.SetWorldPosition(Between(from, to, progress) + lift);
        };
    };
    return OnObject(target, seconds, begin).SetEase(Ease::Linear);
}

Tween Tween::Path(AnyObject target, std::vector<Vec2> points, float seconds, bool isSmooth) {
    return OnObject(target, seconds, [=](Transform& transform) {
        // The present position becomes the first stop, so the route is built when the tween
        // begins, and once only.
        std::vector<Vec2> stops = points;
        stops.insert(stops.begin(), transform.WorldPosition());
        return [&transform, route = Route(stops, isSmooth)](float progress) {
            transform.SetWorldPosition(route.At(progress));
        };
    });
}

Tween Tween::Scale(AnyObject target, Vec2 to, float seconds) {
    return Towards(target, to, seconds, &Transform::Scale,
                   [](Transform& transform, Vec2 scale) { transform.SetScale(scale); });
}

Tween Tween::Scale(AnyObject target, float to, float seconds) {
    return Scale(target, Vec2{to, to}, seconds);
}

Tween Tween::Resize(AnyObject target, Vec2 to, float seconds) {
    return Towards(target, to, seconds, &Transform::Size, &Transform::SetSize);
}

Tween Tween::Rotate(AnyObject target, float toDegrees, float seconds) {
    // Goes through the numbers between, not the short way round: from 350 to 10 it turns back
    // through 180.
    return Towards(target, toDegrees, seconds, &Transform::Rotation, &Transform::SetRotation);
}

Tween Tween::Fade(AnyObject target, float toAlpha, float seconds) {
    return Towards(
        target, toAlpha, seconds, [](Transform& at) { return Looks::AlphaOf(at.RawObject()); },
        [](Transform& at, float alpha) { Looks::SetAlpha(at.RawObject(), alpha); });
}

Tween Tween::Punch(AnyObject target, float amount, float seconds) {
    return Wobble("Punch", target, seconds, [=](Transform& transform) {
        return [=, &transform, rest = transform.Scale()](float progress) {
            // One and a half swings, slow at first. The first peak comes near progress 0.3, where
            // the fading factor is about 0.49; the 2 below makes up for that, so an amount of 0.2
            // swells to about 1.19. At progress 1 the factor is 0 and the scale is `rest` again.
            const float swing = std::sin(std::sqrt(progress) * progress * kPunchSwings * kFullTurn);
            transform.SetScale(rest * (1 + 2 * amount * swing * (1 - progress) * (1 - progress)));
        };
    });
}

Tween Tween::Shake(AnyObject target, float strength, float seconds) {
    return Wobble("Shake", target, seconds, [=](Transform& transform) {
        return [=, &transform, rest = transform.Position()](float progress) {
            // Multiplied by `seconds` to keep the pace the same for any length: 0.4 seconds hold
            // 5.6 swings.
            const float angle = progress * seconds * kShakesPerSecond * kFullTurn;
            // The second axis runs at another rate, so the object does not merely slide along one
            // line.
            const Vec2 swing{std::sin(angle), std::sin(angle * 0.73f) / 2};
            transform.SetPosition(rest + swing * (strength * (1 - progress)));
        };
    });
}

Tween Tween::Sequence(const Tracked* owner) {
    return TweenState::Start(IdentityOf(owner), 0, nullptr);
}

Tween Tween::Append(const Tween& step) const {
    // The next start is the present end. After steps of 0.3 and 0.5 seconds the length is 0.8; a
    // `Join` of 1 second then starts at 0.3 and makes it 1.3, where the next `Append` begins.
    if (state) state->lastStepStart = state->length;
    return Join(step);
}

Tween Tween::Join(const Tween& step) const {
    return state ? Insert(state->lastStepStart, step) : *this;
}

Tween Tween::Insert(float atSeconds, const Tween& step) const {
    // A sequence cannot hold itself: it would own itself and never be freed.
    if (IsDone() || !step.state || step.state == state) return *this;
    // From now on the sequence drives it, and `AdvanceAll` drops it from the running list.
    step.state->isStep = true;
    // An endless step becomes a single round, as the sequence needs a finite length.
    step.state->loops = std::max(step.state->loops, 1);
    state->steps.push_back({atSeconds, step.state});
    // The duration is taken now. Set a step's delay and loops before adding it, as later changes
    // do not lengthen the sequence.
    state->length = std::max(state->length, atSeconds + step.Duration());
    return *this;
}

Tween Tween::AppendInterval(float seconds) const { return Append(Delay(seconds, nullptr)); }
Tween Tween::AppendCallback(Action<> call) const { return Append(Delay(0, std::move(call))); }

Tween Tween::SetEase(Ease ease) const {
    // On a sequence this leaves the steps alone: they follow its plain progress, each with its own
    // ease.
    if (state) state->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (state) state->delay = seconds;
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
    if (!state) return *this;
    // Any negative count means endless, and 0 plays once.
    state->loops = count < 0 ? kForever : std::max(count, 1);
    state->loopType = type;
    return *this;
}

Tween Tween::SetId(std::string id) const {
    if (state) state->id = std::move(id);
    return *this;
}

Tween Tween::SetUnscaled(bool isUnscaled) const {
    if (state) state->isUnscaled = isUnscaled;
    return *this;
}

Tween Tween::OnComplete(Action<> call) const {
    if (state) state->onComplete = std::move(call);
    return *this;
}

void Tween::Kill(bool complete) const {
    // The completion may overwrite this handle.
    if (const auto kept = state) kept->Kill(complete);
}

void Tween::KillId(std::string_view id, bool complete) {
    // Unnamed tweens have an empty id, so an empty argument would match all of them.
    if (id.empty()) return;
    TweenState::KillEach([&](const TweenState& tween) { return tween.id == id; }, complete);
}

void Tween::KillAll(AnyObject target, bool complete) {
    const GameObject* object = target.Get();
    if (!object) return;
    // Collected before anything is killed, since a completion callback could change the
    // components.
    std::vector<Identity> owners{object->GetIdentity()};
    for (const Component* part : object->RawComponents()) owners.push_back(part->GetIdentity());
    TweenState::KillEach(
        [&](const TweenState& tween) { return std::ranges::count(owners, tween.owner) > 0; },
        complete);
}

// An empty handle counts as done.
bool Tween::IsDone() const { return !state || state->IsOver(); }
float Tween::Duration() const { return state ? state->Duration() : 0; }

}  // namespace corvane::engine
