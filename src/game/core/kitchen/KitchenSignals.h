#pragma once

// What kitchen entities tell each other. Every listener hears every record and acts on those that
// name its own object or an item that it holds.

#include "engine/Engine.h"
#include "game/core/input/GameplayInputType.h"

namespace corvane::kitchen {

class FoodItem;
class FoodItemTray;
class MoveableEntity;
class Plate;
class PreparableEntity;

/// A gesture of the player, aimed at one object.
struct InteractionData {
    Ref<GameObject> interactionObject;
    core::GameplayInputType gameplayInputType = core::GameplayInputType::OnDown;
};

/// What the player may touch has changed; see `InteractionFilter`.
struct InteractionLockUpdatedSignal {};

struct OnHapticsUpdatedSignal {
    bool isHapticsOn = false;
};

struct MoveStartedData {
    Ref<MoveableEntity> moveableEntity;
};

struct MoveStoppedData {
    Ref<MoveableEntity> moveableEntity;
};

struct LockData {
    Ref<GameObject> entity;
    bool locked = false;
};

/// An entity has accepted an item, which may still be on its way.
struct AddedEntityToEntityData {
    Ref<GameObject> entityAdded;
    Ref<GameObject> entityAddedOn;
};

/// An added item has arrived.
struct PlacedEntityOnEntityData {
    Ref<GameObject> entityPlaced;
    Ref<GameObject> entityPlacedOn;
};

struct RemovedEntityFromEntityData {
    Ref<GameObject> entityRemoved;
    Ref<GameObject> entityRemovedFrom;
};

/// An entity found nowhere to hand its item on to.
struct AddFailedAnimationSignal {
    Ref<GameObject> entityFailedFrom;
};

/// An item went from a griddle or an oven to a plate.
struct RemoveEntityFromGriddleSignal {
    Ref<GameObject> entityToRemove;
};

/// An item taken from this tray found a place.
struct SuccessfullyRemovedFromFoodItemTraySignalData {
    Ref<FoodItemTray> foodItemTray;
};

/// The plate selector put an item on a plate.
struct FoodDetail {
    Ref<FoodItem> foodItem;
};

/// A full batch oven was tapped; fired once for each item in it.
struct BurnableOvenInteractionSignal {
    Ref<PreparableEntity> preparableEntity;
};

/// The stages in the life of anything that cooks.
struct PreparableEntitySignalData {
    Ref<PreparableEntity> preparableEntity;
};
struct PreparableEntityCreatedSignal : PreparableEntitySignalData {};
struct PreparationStartedSignal : PreparableEntitySignalData {};
struct PreparationCompleteSignal : PreparableEntitySignalData {};
struct PreparationRuinedSignal : PreparableEntitySignalData {};

/// An item was burnt at a stroke, not by overcooking.
struct BurnItemSignal {};
/// Clears every burnt item away without counting it as trash.
struct RemoveBurntItemsSignal {};
/// Gives every cooked item its whole time to burn again.
struct ResetBurnTimersSignal {};

/// An object is being thrown away. While that fails a sub-goal it is announced twice: at once, and
/// with `trashImmediately` when it really goes.
struct TrashingSignal {
    Ref<GameObject> gameObject;
    bool trashImmediately = true;
};

/// The player wants to throw an item on this plate away. A tutorial may refuse, to explain first.
struct PlateTrashRequest {
    Ref<Plate> plate;
    bool isAllowed = true;
};

/// Food was burnt or thrown away that a plate with this upgrade id could have taken.
struct WastedFoodPlateSignal {
    std::string plateId;
};

/// Throws this item away, as the trash can does; nothing outside a level.
void TrashItem(Ref<GameObject> item);
/// The kitchen's trash can, if one is active.
Ref<GameObject> ActiveTrashCan();

}  // namespace corvane::kitchen
