/*
 * Holds the shared lock closed by scheduling an empty action and keeping its handle: the lock is
 * open again once that routine is done.
 */
#include "game/core/helpers/ButtonLockManager.h"

#include "game/core/time/CoroutineScheduler.h"

namespace corvane::core {

constexpr float kLockSeconds = 1;

bool ButtonLockManager::OnButtonClick() {
    if (!IsLockAvailable()) return false;
    reopening = CoroutineScheduler::Schedule(engine::Action<>(), kLockSeconds);
    return true;
}

}  // namespace corvane::core
