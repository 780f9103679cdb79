/*
 * Keeps a lock flag and announces it on each `SetLock`, storing it first so that listeners reading
 * `Locked()` agree.
 */
#include "game/kitchen/entities/LockableEntity.h"

#include "game/core/kitchen/KitchenSignals.h"

namespace corvane::kitchen {

REGISTER(LockableEntity);

void LockableEntity::SetLock(bool enableLock) {
    locked = enableLock;
    Fire(LockData{Object(), locked});
}

bool IsLocked(Ref<GameObject> entity) {
    const auto lockable = entity->GetComponent<LockableEntity>();
    return lockable && lockable->Locked();
}

}  // namespace corvane::kitchen
