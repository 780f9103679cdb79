#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Ease.h"
#include "engine/scene/Callback.h"
#include "engine/scene/GameObject.h"
#include "engine/support/Geometry.h"

namespace corvane::engine {

struct TweenState;

enum class LoopType { Restart, Yoyo };

/// A handle to a change over time: `Tween::Scale(icon, 1.2f, 0.3f).SetEase(Ease::OutBack)`.
///
/// It begins in this frame's animation phase, from the value found then, and ends silently when
/// its object or the owner of its callback is destroyed. It can be awaited. Everything is
/// harmless on an empty or finished handle. The ease is `OutQuad` unless it is set.
class Tween {
public:
    static constexpr int kForever = -1;

    Tween() = default;

    static Tween Value(float from, float to, float seconds, Action<float> apply);
    /// Reports whole numbers, for counters.
    static Tween Count(int from, int to, float seconds, Action<int> apply);
    static Tween Delay(float seconds, Action<> then);

    /// To a `Transform::Position`.
    static Tween Move(AnyObject target, Vec2 to, float seconds);
    static Tween MoveX(AnyObject target, float to, float seconds);
    static Tween MoveY(AnyObject target, float to, float seconds);
    /// To a world point along an arc that rises by `height`.
    static Tween Jump(AnyObject target, Vec2 to, float height, float seconds);
    /// From where it is through world points, at an even pace along a smooth or a cornered line.
    static Tween Path(AnyObject target, std::vector<Vec2> points, float seconds,
                      bool isSmooth = true);
    static Tween Scale(AnyObject target, Vec2 to, float seconds);
    static Tween Scale(AnyObject target, float to, float seconds);
    static Tween Resize(AnyObject target, Vec2 to, float seconds);
    static Tween Rotate(AnyObject target, float toDegrees, float seconds);
    /// Fades the object with all that is below it.
    static Tween Fade(AnyObject target, float toAlpha, float seconds);
    /// Swells by this fraction and springs back. It first completes an earlier punch there.
    static Tween Punch(AnyObject target, float amount = 0.2f, float seconds = 0.3f);
    /// Trembles by so many pixels and settles. It first completes an earlier shake there.
    static Tween Shake(AnyObject target, float strength = 12, float seconds = 0.4f);

    /// An empty timeline that ends with its owner. Fill it in the frame in which it is made.
    static Tween Sequence(const Tracked* owner);
    /// Starts `step` when all that is in the sequence so far has ended.
    Tween Append(const Tween& step) const;
    /// Starts `step` together with the last one appended.
    Tween Join(const Tween& step) const;
    Tween Insert(float atSeconds, const Tween& step) const;
    Tween AppendInterval(float seconds) const;
    Tween AppendCallback(Action<> call) const;

    Tween SetEase(Ease ease) const;
    Tween SetDelay(float seconds) const;
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    Tween SetId(std::string id) const;
    /// Goes on while the game is paused.
    Tween SetUnscaled(bool isUnscaled = true) const;
    Tween OnComplete(Action<> call) const;

    /// With `complete` it first jumps to its end and calls `OnComplete`, unless it is endless.
    void Kill(bool complete = false) const;
    static void KillId(std::string_view id, bool complete = false);
    /// Kills the tweens that move this object, and the sequences and callbacks that it or one of
    /// its components owns.
    static void KillAll(AnyObject target, bool complete = false);

    bool IsDone() const;
    bool IsActive() const { return !IsDone(); }
    /// Seconds from start to end, with delay and loops.
    float Duration() const;

private:
    friend struct TweenState;

    explicit Tween(std::shared_ptr<TweenState> state) : state(std::move(state)) {}

    std::shared_ptr<TweenState> state;
};

}  // namespace corvane::engine
