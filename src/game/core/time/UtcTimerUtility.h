#pragma once

#include "game/core/Core.h"
#include "game/core/time/Timer.h"

namespace corvane::core {

/// A countdown on the device's clock that ticks once a second of game time, the first time at
/// once. It lives on a scene object of its own, which goes when it ends.
class UtcTimerUtility : public Component {
    COMPONENT(UtcTimerUtility, Component)

public:
    static Ref<UtcTimerUtility> CreateTimer(DateTime endTime, TimerTickDelegate onTick,
                                            Action<> onTimerEnd);
    /// Ends it without calling `onTimerEnd`.
    void StopTimer();

private:
    Routine Run(DateTime endTime, TimerTickDelegate onTick, Action<> onTimerEnd);
};

}  // namespace corvane::core
