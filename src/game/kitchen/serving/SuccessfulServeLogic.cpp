/*
 * Removes accepted food from its holder, then flies it to the callout position and destroys it on
 * arrival.
 */
#include "game/kitchen/serving/SuccessfulServeLogic.h"

#include "game/kitchen/entities/MoveableEntity.h"

namespace corvane::kitchen {

REGISTER(SuccessfulServeLogic);

void SuccessfulServeLogic::OnSuccessfulFoodItemServe(
    const SuccessfulFoodItemServeResultData& result) {
    const Ref<GameObject> served = result.foodItem->Object();
    // Only the logic whose removal succeeds goes on to move and destroy the item.
    if (!removeFromEntityLogic->ForceRemove(served)) return;
    const auto moveable = served->GetComponent<MoveableEntity>();
    // Food that cannot move vanishes at once.
    if (!moveable) return Destroy(served);
    served->SetActive(true);  // a portion has been hidden on its plate
    moveable->MoveInTime(result.calloutPosition,
                         flyingAnimationData->plateToCustomerFlyingTimeInSeconds,
                         [served] { Destroy(served); });
}

}  // namespace corvane::kitchen
