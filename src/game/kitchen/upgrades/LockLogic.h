#pragma once

#include "game/core/kitchen/KitchenSignals.h"
#include "game/kitchen/entities/LockableEntity.h"

namespace corvane::kitchen {

/// Shows and hides objects as the entity on its object is locked or opened.
class LockLogic : public Component {
    COMPONENT(LockLogic, Component, lockableEntity,
              Named("whenOpen", gameObjectToDisableOnLockArray),
              Named("whenLocked", gameObjectToEnableOnLockArray))

    /// It listens from creation on, also while it is disabled.
    void Awake() override;
    void OnLock(const LockData& lockData);
    void SetLockVisuals(bool locked);

    Ref<LockableEntity> lockableEntity;
    std::vector<Ref<GameObject>> gameObjectToDisableOnLockArray;
    std::vector<Ref<GameObject>> gameObjectToEnableOnLockArray;
};

}  // namespace corvane::kitchen
