#pragma once

#include "engine/Engine.h"

namespace corvane::kitchen {

/// Decides which items an entity takes. It only changes lists and slots and announces the add;
/// the placement reactions move the item.
class AddToEntityLogic : public Component {
    COMPONENT(AddToEntityLogic, Component)

public:
    /// Changes nothing. When it says yes, `TryAdd` succeeds.
    virtual bool CanAdd(Ref<GameObject> entity) const = 0;
    bool TryAdd(Ref<GameObject> entity);

protected:
    /// Only called with what `CanAdd` accepts.
    virtual void Add(Ref<GameObject> entity) = 0;
    void AnnounceAdded(Ref<GameObject> entity) const;
};

/// Offers an entity to each logic in turn; false if none takes it.
template <class Logic>
bool TryAddToFirst(const std::vector<Ref<Logic>>& logics, Ref<GameObject> entity) {
    for (const auto& logic : logics) {
        if (logic->TryAdd(entity)) return true;
    }
    return false;
}

}  // namespace corvane::kitchen
