/*
 * Moves an entity one step a frame in a coroutine, which `MoveInTime` stops before starting
 * another so that two never compete for the position.
 */
#include "game/kitchen/entities/MoveableEntity.h"

#include <cmath>

#include "game/core/kitchen/KitchenSignals.h"

namespace corvane::kitchen {

REGISTER(MoveableEntity);

void MoveableEntity::MoveInTime(Vec2 destination, float time, Action<> onArrival) {
    moveRoutine.Stop();
    moveRoutine = StartRoutine(Move(destination, time, onArrival));
}

Routine MoveableEntity::Move(Vec2 destination, float time, Action<> onArrival) {
    Fire(MoveStartedData{this});
    const Vec2 start = GetTransform()->WorldPosition();
    for (float elapsed = 0; elapsed < time; elapsed += Clock::DeltaTime()) {
        GetTransform()->SetWorldPosition(start + (destination - start) * (elapsed / time));
        co_await NextFrame();
    }
    // The loop stops short of the target: with frames of 0.4 seconds and a time of 1, its last
    // step is at 0.8.
    GetTransform()->SetWorldPosition(destination);
    Fire(MoveStoppedData{this});
    onArrival();
}

}  // namespace corvane::kitchen
