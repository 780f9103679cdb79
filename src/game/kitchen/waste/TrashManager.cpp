/*
 * Throws an object away by announcing it with a TrashingSignal and then destroying it. Normally
 * both happen at once. In a level with a DontTrash goal, a first signal marked as not immediate
 * goes out alone, and the immediate one follows with the destruction after a delay.
 */
#include "game/kitchen/waste/TrashManager.h"

#include "game/core/kitchen/GameDataFields.h"
#include "game/core/kitchen/KitchenSignals.h"
#include "game/core/level/LevelSignals.h"
#include "game/kitchen/logic/RemoveFromEntityLogic.h"
#include "game/kitchen/waste/TrashCan.h"

namespace corvane::kitchen {

REGISTER(TrashManager);

void TrashManager::Trash(Ref<GameObject> object) {
    const auto throwAway = [object] {
        // During the delay something else may have destroyed the object, and then there is nothing
        // left to announce.
        if (!object) return;
        Fire(TrashingSignal{object, true});
        // Destroyed after the signal, so that listeners can still read the object or take its
        // picture.
        Destroy(object);
    };
    const auto goals = level::LevelGoals();
    if (!goals || !goals->TryGetSubGoalResultData(level::SubGoalType::DontTrash))
        return throwAway();
    Fire(TrashingSignal{object, false});
    After(GameDataFields::kSubGoalFailedUIDuration, throwAway);
}

void TrashManager::TrashFrom(RemoveFromEntityLogic& entity, Ref<GameObject> item) {
    // The mark is tested first, so an item without it stays where it is. An item that could not be
    // taken out is not trashed.
    if (item->GetComponent<TrashableEntity>() && entity.ForceRemove(item)) Trash(item);
}

void TrashItem(Ref<GameObject> item) { TrashManager::Instance()->Trash(item); }

}  // namespace corvane::kitchen
