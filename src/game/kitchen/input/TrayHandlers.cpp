/*
 * Takes one item off a tray and looks for a place that accepts it, chosen by the item's
 * components. `OnTap` owns the item from its removal until it is placed, returned or destroyed,
 * and the virtual `TryPlace` decides where it may go. A false result must leave the item intact,
 * because `OnTap` then puts it back.
 */
#include "game/kitchen/input/TrayHandlers.h"

#include "game/core/ui/SoundChannel.h"
#include "game/kitchen/content/ApplianceProvider.h"
#include "game/kitchen/logic/PlateSelectorForAddingFoodItem.h"
#include "game/kitchen/logic/PreparationApplianceSlotFiller.h"
#include "game/ui/public/TapRefusal.h"

namespace corvane::kitchen {

REGISTER(FoodItemTrayInteractionLogicHandler);
REGISTER(OvenFoodItemTrayInteractionLogicHandler);

void FoodItemTrayInteractionLogicHandler::OnTap() {
    const auto entity = removeFromFoodItemTrayLogic->TryRemoveFirst();
    // A null entity, as from an empty tray, skips both this and the return below and ends in the
    // refusal.
    if (entity && TryPlace(entity)) {
        Fire(SuccessfullyRemovedFromFoodItemTraySignalData{foodItemTray});
        return;
    }
    // Destroyed only if the tray does not take it back, since nothing else would hold it.
    if (entity && !addToFoodItemTrayLogic->TryAdd(entity)) Destroy(entity);
    // Nothing can take it now: the tray shakes its head, so that the tap is not lost on the player.
    Fire(AddFailedAnimationSignal{Object()});
    ui::RefuseTap(Object(), false);
}

bool FoodItemTrayInteractionLogicHandler::TryPlace(Ref<GameObject> entity) {
    // The order decides for an entity with both components: it goes to preparation plates only.
    // Food that matches either check is never tried on a serving plate, even if no place was
    // found.
    if (entity->GetComponent<PreparablePlateEntity>()) {
        return TryAddToFirst(
            Appliances()->GetAppliancesHavingComponent<AddToPreparationPlateLogic>(), entity);
    }
    if (entity->GetComponent<PreparableEntity>()) {
        return TryAddToFirst(
            Appliances()->GetAppliancesHavingComponent<AddToPreparationApplianceLogic>(), entity);
    }
    return PlateSelector()->TryAddFoodItemToAnyPlate(entity->GetComponent<FoodItem>()) != nullptr;
}

bool OvenFoodItemTrayInteractionLogicHandler::TryPlace(Ref<GameObject> entity) {
    const auto sample = entity->GetComponent<PreparableEntity>();
    if (!sample) return false;
    for (const auto& filler :
         Appliances()->GetAppliancesHavingComponent<PreparationApplianceSlotFiller>()) {
        // The item is only a sample for the filler, so it is destroyed once a filler has accepted
        // it. The first one that does ends the search.
        if (!filler->TryAddFoodItemAndFillEmptySlots(sample)) continue;
        Destroy(entity);
        return true;
    }
    return false;
}

}  // namespace corvane::kitchen
