#pragma once

#include "engine/Engine.h"

namespace corvane::kitchen {

/// An entity that refuses items until an upgrade or a later level opens it.
class LockableEntity : public Component {
    COMPONENT(LockableEntity, Component, locked)

public:
    bool Locked() const { return locked; }
    /// Announces the state even if it has not changed.
    void SetLock(bool enableLock);

private:
    bool locked = false;
};

/// False for an object that cannot be locked.
bool IsLocked(Ref<GameObject> entity);

}  // namespace corvane::kitchen
