#pragma once

#include "engine/routines/Routine.h"
#include "game/core/services/Singleton.h"

namespace corvane::core {

/// Lets guarded buttons share one tap per second of game time.
class ButtonLockManager : public Singleton<ButtonLockManager> {
public:
    bool IsLockAvailable() const { return reopening.IsDone(); }
    /// Closes the lock if it is open, and says whether it was: only then act on the tap.
    bool OnButtonClick();

private:
    engine::RoutineHandle reopening;
};

}  // namespace corvane::core
