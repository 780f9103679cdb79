/*
 * Sets two groups of objects to opposite states, from the entity's lock at creation and then from
 * lock signals.
 */
#include "game/kitchen/upgrades/LockLogic.h"

#include "game/kitchen/visuals/ObjectLists.h"

namespace corvane::kitchen {

REGISTER(LockLogic);

void LockLogic::Awake() {
    SignalManager::Subscribe(this, &LockLogic::OnLock);
    // Signals tell only of later changes, so the present state is applied here.
    SetLockVisuals(lockableEntity->Locked());
}

void LockLogic::OnLock(const LockData& lockData) {
    if (lockData.entity == Object()) SetLockVisuals(lockData.locked);
}

void LockLogic::SetLockVisuals(bool locked) {
    SetAllActive(gameObjectToDisableOnLockArray, !locked);
    SetAllActive(gameObjectToEnableOnLockArray, locked);
}

}  // namespace corvane::kitchen
