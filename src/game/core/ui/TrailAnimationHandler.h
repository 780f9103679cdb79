#pragma once

#include "game/core/Core.h"

namespace corvane::ui {

namespace PathGenerator {
/// Four points from `start` to `end` that swing out sideways by `randomDst`: upwards, for a
/// flight to the left.
std::vector<Vec2> GetSpline(Vec2 start, Vec2 end, float randomDst);
}  // namespace PathGenerator

/// What flies, and how.
class AnimationData : public Asset {
    ASSET(AnimationData, Asset, trailObject, randomDst, duration)

public:
    Template<> trailObject;
    float randomDst = 120;
    float duration = 0.7f;
};

/// Flies one reward at a time from where it was earned to its counter.
class TrailAnimationHandler : public Component {
    COMPONENT(TrailAnimationHandler, Component)

public:
    /// `performAction` dresses the flying object. During a flight nothing new starts: that flight
    /// ends with this `callback` instead of its own.
    void BeginTrailAnimation(AnyObject start, AnyObject end, const AnimationData& animationData,
                             Action<> callback = {}, Action<Ref<GameObject>> performAction = {});
    bool IsInTransition() const { return static_cast<bool>(trailObject); }

private:
    void Arrive();

    Ref<GameObject> trailObject;
    Action<> onArrived;
};

}  // namespace corvane::ui
