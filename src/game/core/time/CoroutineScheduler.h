#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Callback.h"
#include "game/core/services/Singleton.h"

namespace corvane::core {

/// Runs actions later for code that has no component, or whose component may be hidden by then.
/// Nothing runs inside the call. An action falls silent with its owner; `Stop` the handle to
/// cancel it.
class CoroutineScheduler : public Singleton<CoroutineScheduler> {
public:
    /// After scaled or real seconds. A looped action goes on even if it throws.
    static engine::RoutineHandle Schedule(engine::Action<> action, float seconds,
                                          bool isRealTime = false, bool isLoop = false);
    /// Starts a routine that no scene load stops.
    static engine::RoutineHandle Schedule(engine::Routine routine);
    // used by the player room's tutorial
    static engine::RoutineHandle RunInNextFrame(engine::Action<> action);
};

}  // namespace corvane::core
