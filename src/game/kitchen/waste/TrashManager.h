#pragma once

#include "game/core/Core.h"

namespace corvane::kitchen {

class RemoveFromEntityLogic;
class TrashCan;

/// The one road by which anything in the kitchen is thrown away.
class TrashManager : public SceneSingleton<TrashManager> {
    COMPONENT(TrashManager, SceneSingleton<TrashManager>)

public:
    /// When that fails the level, the object first stays on show for a while.
    void Trash(Ref<GameObject> object);
    /// Takes an item out of its entity and trashes it, if it may be thrown away.
    void TrashFrom(RemoveFromEntityLogic& entity, Ref<GameObject> item);
};

}  // namespace corvane::kitchen
