// The tutorial actions on stations, food and the level's clocks.

#include <limits>

#include "game/core/kitchen/Food.h"
#include "game/core/kitchen/GameplayInput.h"
#include "game/core/level/LevelSignals.h"
#include "game/kitchen/public/InteractionFilter.h"
#include "game/tutorials/actions/ScriptedFood.h"
#include "game/tutorials/sequences/FTUEEntity.h"
#include "game/tutorials/sequences/FTUESequenceData.h"

namespace corvane::tutorials {
namespace {

using kitchen::InteractionFilter;
using kitchen::PreparableEntity;
using Registry = FTUEEntityRegistry;

// Several entities may share an id, and this gathers the preparable of each one that has it.
// Entities without one are left out, and an unknown id gives an empty list, so the loops of the
// callers simply do nothing.
std::vector<Ref<PreparableEntity>> Preparables(const std::string& id) {
    std::vector<Ref<PreparableEntity>> found;
    for (const auto& entity : Registry::TryGetFTUEEntities(id)) {
        if (const auto food = kitchen::PreparableOn(entity->Object())) found.push_back(food);
    }
    return found;
}

/// Lets the player use one station only, or none.
class LockInteractionFTUEAction : public FTUEAction {
    COMPONENT(LockInteractionFTUEAction, FTUEAction, blockAllInput, ftueEntityID)

    void Execute() const override {
        // Blocking everything wins: with `blockAllInput` set, `ftueEntityID` is not even looked
        // up.
        if (blockAllInput) {
            // The filter is shared, so what an earlier step allowed is dropped before the new lock
            // is set.
            InteractionFilter::Reset();
            InteractionFilter::BlockAllInteraction();
        } else if (const auto entity = Registry::TryGetFTUEEntity(ftueEntityID)) {
            // Reset comes only once the station is found. With an unknown id, the lock of an
            // earlier step stays as it was.
            InteractionFilter::Reset();
            InteractionFilter::AddInteractiveObject(entity->Object());
        }
    }
    // Clears the whole filter, whichever way it was locked, and does not bring back a lock from
    // before this step.
    void Revert() const override { InteractionFilter::Reset(); }

    bool blockAllInput = false;
    std::string ftueEntityID;
};
REGISTER(LockInteractionFTUEAction);

// One touch of a station: which one, and the kind of input it gets. Left unset, the kind is a
// press down.
struct FTUEInput {
    std::string ftueID;
    core::GameplayInputType gameplayInputType = core::GameplayInputType::OnDown;
    FIELDS(ftueID, gameplayInputType)
};

/// Works stations for the player, whatever is locked.
class ClickInteractiveItemFTUEAction : public FTUEAction {
    COMPONENT(ClickInteractiveItemFTUEAction, FTUEAction, ftueInputs)

    void Execute() const override {
        // The inputs go out in list order within one call, with no wait between them. An id that
        // finds nothing is skipped and the rest still run.
        for (const FTUEInput& input : ftueInputs) {
            const auto entity = Registry::TryGetFTUEEntity(input.ftueID);
            if (entity) kitchen::Interact(*entity, input.gameplayInputType);
        }
    }

    std::vector<FTUEInput> ftueInputs;
};
REGISTER(ClickInteractiveItemFTUEAction);

/// Keeps the items of an id that exist now from ever burning.
class InfiniteBurnTimeFTUEAction : public FTUEAction {
    COMPONENT(InfiniteBurnTimeFTUEAction, FTUEAction, ftueEntityID)

    void Execute() const override {
        for (const auto& food : Preparables(ftueEntityID)) {
            // The largest finite float serves as the ruin time, a limit no level lasts long enough
            // to reach.
            kitchen::SetRuinTime(food, std::numeric_limits<float>::max());
        }
    }

    std::string ftueEntityID;
};
REGISTER(InfiniteBurnTimeFTUEAction);

/// Changes how long the items of an id that exist now take to cook.
class PreparationTimeFTUEAction : public FTUEAction {
    COMPONENT(PreparationTimeFTUEAction, FTUEAction, ftueEntityID, preparationTime)

    void Execute() const override {
        // As with the burn time, the list is taken once, so food made after this step keeps its
        // own time.
        for (const auto& food : Preparables(ftueEntityID)) {
            kitchen::SetPreparationTime(food, preparationTime);
        }
    }

    std::string ftueEntityID;
    float preparationTime = 0;
};
REGISTER(PreparationTimeFTUEAction);

/// Makes an item from the pantry, already cooked.
class PrepareFoodItemFTUEAction : public FTUEAction {
    COMPONENT(PrepareFoodItemFTUEAction, FTUEAction, ftueEntityID)

    void Execute() const override {
        // Here `ftueEntityID` names an item in the pantry, not an entity that is already in the
        // scene. The copy is made first, and its preparation is then completed through its object.
        const auto item = kitchen::CopyFromPantry(ftueEntityID);
        kitchen::CompletePreparation(kitchen::PreparableOn(kitchen::ObjectOf(item)));
    }

    std::string ftueEntityID;
};
REGISTER(PrepareFoodItemFTUEAction);

/// Offers an item to a plate or an appliance.
class PlaceFoodItemFTUEAction : public FTUEAction {
    COMPONENT(PlaceFoodItemFTUEAction, FTUEAction, foodItemToPlaceID, foodItemToPlaceOnID)

    void Execute() const override {
        const auto item = Registry::TryGetFTUEEntity(foodItemToPlaceID);
        const auto place = Registry::TryGetFTUEEntity(foodItemToPlaceOnID);
        // Both ends must exist, or nothing is tried and no event is fired.
        if (!item || !place) return;
        const Ref<GameObject> object = item->Object();
        // The place may refuse the item. `Placed` is fired only after it accepts, so a refusal
        // can't pass for a placing with a sequence that waits for that event.
        if (kitchen::TryPlace(object, place->Object())) {
            Fire(FTUEEventSignal{FTUEEventType::Placed, object});
        }
    }

    std::string foodItemToPlaceID;
    std::string foodItemToPlaceOnID;
};
REGISTER(PlaceFoodItemFTUEAction);

/// Lays a plate with an item from the pantry, and any more ingredients.
class CreateFoodItemFTUEAction : public FTUEAction {
    COMPONENT(CreateFoodItemFTUEAction, FTUEAction, pfFoodItem, placeOnFTUEID,
              pfFoodItemIngredientListInPlate)

    void Execute() const override {
        // The plate is looked for first, so that no item is copied from the pantry without a place
        // to lay it.
        const auto plate = Registry::Find<FTUEAddToPlateLogic>(placeOnFTUEID);
        const auto item = plate ? kitchen::CopyFromPantry(pfFoodItem) : nullptr;
        // `AddFromList` fires `Placed` itself; firing it here as well would announce one plate
        // twice.
        if (item) plate->AddFromList(item, pfFoodItemIngredientListInPlate);
    }

    std::string pfFoodItem;
    std::string placeOnFTUEID;
    std::vector<std::string> pfFoodItemIngredientListInPlate;
};
REGISTER(CreateFoodItemFTUEAction);

/// Stops or starts the level's clock, or only that of the customers.
class TimerFTUEAction : public FTUEAction {
    MEMBER_ENUM(Kind, GameplayTimerPause, GameplayTimerStart, CustomerTimerPause,
                CustomerTimerStart);
    COMPONENT(TimerFTUEAction, FTUEAction, kind)

    void Execute() const override {
        // Without a clock there is nothing to stop or start, and the action passes quietly.
        const auto clock = level::GameplayClock();
        if (!clock) return;
        // The two customer kinds work the timer that spawns customers. The patience of those
        // already at the counter is a separate matter, handled by `PatienceTimerFTUEAction`.
        switch (kind) {
            case Kind::GameplayTimerPause: return clock->StopTimer();
            case Kind::GameplayTimerStart: return clock->StartTimer(true);
            case Kind::CustomerTimerPause: return clock->StopCustomerSpawnTimer();
            case Kind::CustomerTimerStart: return clock->StartCustomerSpawnTimer();
        }
    }

    // An action that names no kind stops the level's clock.
    Kind kind = Kind::GameplayTimerPause;
};
REGISTER(TimerFTUEAction);

}  // namespace
}  // namespace corvane::tutorials
