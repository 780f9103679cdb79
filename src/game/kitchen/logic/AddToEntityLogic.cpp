/*
 * Puts a check before every TryAdd: a refusal returns before Add runs, so Add can rely on what
 * CanAdd established.
 */
#include "game/kitchen/logic/AddToEntityLogic.h"

#include "game/core/kitchen/KitchenSignals.h"

namespace corvane::kitchen {

REGISTER(AddToEntityLogic);

bool AddToEntityLogic::TryAdd(Ref<GameObject> entity) {
    if (!CanAdd(entity)) return false;
    Add(entity);
    return true;
}

void AddToEntityLogic::AnnounceAdded(Ref<GameObject> entity) const {
    Fire(AddedEntityToEntityData{entity, Object()});
}

}  // namespace corvane::kitchen
