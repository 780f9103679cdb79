/*
 * Flies an object along a bent path between two places and then reports its arrival.
 * `BeginTrailAnimation` converts both ends into this handler's space, creates the object and hands
 * it to a tween, whose completion calls `Arrive`. `trailObject` doubles as the sign that a flight
 * is under way.
 */
#include "game/core/ui/TrailAnimationHandler.h"

#include "engine/animation/Tween.h"
#include "engine/input/EventSystem.h"

namespace corvane::ui {

REGISTER(AnimationData);
REGISTER(TrailAnimationHandler);

std::vector<Vec2> PathGenerator::GetSpline(Vec2 start, Vec2 end, float randomDst) {
    const Vec2 line = end - start;
    const float length = glm::length(line);
    // From (0, 0) to (-100, 0) with `randomDst` 120, `side` is (0, -120) and the middle points are
    // (-25, -120) and (-50, -120). Ends that coincide get no swing, which avoids a division by
    // zero.
    const Vec2 side = length > 1e-5f ? Vec2(-line.y, line.x) * (randomDst / length) : Vec2(0, 0);
    return {start, start + line / 4.f + side, start + line / 2.f + side, end};
}

void TrailAnimationHandler::BeginTrailAnimation(AnyObject start, AnyObject end,
                                                const AnimationData& animationData,
                                                Action<> callback,
                                                Action<Ref<GameObject>> performAction) {
    // Must stay ahead of the check, or a call during a flight would lose its callback.
    onArrived = std::move(callback);
    if (IsInTransition()) return;
    const auto placeOf = [this](AnyObject object) {
        const Vec2 point = object.Get()->GetTransform()->WorldPosition();
        return EventSystem::ToWorld(EventSystem::ToScreen(point, object), this);
    };
    auto path = PathGenerator::GetSpline(placeOf(start), placeOf(end), animationData.randomDst);
    trailObject = animationData.trailObject.Instantiate(this);
    performAction(trailObject);
    trailObject->GetTransform()->SetScale(1);
    trailObject->GetTransform()->SetWorldPosition(path.front());
    // The object already stands on the first point, so the tween gets the remaining three.
    path.erase(path.begin());
    Tween::Path(trailObject, std::move(path), animationData.duration)
        .OnComplete({this, &TrailAnimationHandler::Arrive});
}

void TrailAnimationHandler::Arrive() {
    Destroy(std::exchange(trailObject, nullptr));
    // Both members are emptied before the callback runs, so it may begin the next flight at once.
    std::exchange(onArrived, nullptr)();
}

}  // namespace corvane::ui
