/*
 * Carries food from an appliance to its targets when a signal arrives.
 */
#include "game/kitchen/logic/TransferHandlers.h"

namespace corvane::kitchen {

REGISTER(TransferHandler);
REGISTER(AutoTransferPreparationCompleteLogicHandler);
REGISTER(BurnableOvenToTrayHandler);
REGISTER(BurnableOvenToPlateHandler);

void TransferHandler::Transfer(Ref<PreparableEntity> entity) {
    // This is also the filter: a signal about an item that is uncooked, or in another appliance,
    // ends here.
    if (!removeFromPreparationApplianceLogic->TryRemove(entity->Object())) return;
    if (!TryAddToFirst(addToEntityLogicList, entity->GetFoodItem()->Object())) {
        Destroy(entity->Object());
    }
}

void AutoTransferPreparationCompleteLogicHandler::OnEnable() {
    Subscribe(&AutoTransferPreparationCompleteLogicHandler::OnPreparationComplete);
}

void BurnableOvenToPlateHandler::AddToPlateFromOven(const BurnableOvenInteractionSignal& signal) {
    const auto& oven = removeFromPreparationApplianceLogic;
    const auto food = signal.preparableEntity->GetFoodItem()->Object();
    for (const auto& target : addToEntityLogicList) {
        // The target is asked before the oven gives anything up, so the batch stays inside while
        // no target would take it.
        if (!target->CanAdd(food) || !oven->TryRemove(signal.preparableEntity->Object())) continue;
        // One item stands for the serving: of four cooked ones, one is added and three are
        // destroyed.
        target->TryAdd(food);
        while (const auto rest = oven->TryRemoveFirst()) Destroy(rest);
        return;
    }
}

}  // namespace corvane::kitchen
