#pragma once

#include "engine/Engine.h"

namespace corvane::kitchen {

/// An entity that can fly to a point of the world in a straight line.
class MoveableEntity : public Component {
    COMPONENT(MoveableEntity, Component)

public:
    /// Cancels a move under way, whose action then never runs. With no time it is over at once.
    void MoveInTime(Vec2 destination, float time, Action<> onArrival = {});

private:
    Routine Move(Vec2 destination, float time, Action<> onArrival);

    RoutineHandle moveRoutine;
};

}  // namespace corvane::kitchen
