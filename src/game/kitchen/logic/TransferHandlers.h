#pragma once

#include "game/core/kitchen/KitchenSignals.h"
#include "game/kitchen/logic/AddToEntityLogic.h"
#include "game/kitchen/logic/RemoveFromEntityLogic.h"

namespace corvane::kitchen {

/// Moves cooked items out of an appliance to the first of some targets that takes them.
class TransferHandler : public Component {
    COMPONENT(TransferHandler, Component, removeFromPreparationApplianceLogic, addToEntityLogicList)

public:
    const std::vector<Ref<AddToEntityLogic>>& Targets() const { return addToEntityLogicList; }

protected:
    TransferHandler() = default;
    /// An item that no target takes is destroyed.
    void Transfer(Ref<PreparableEntity> entity);

    Ref<RemoveFromPreparationApplianceLogic> removeFromPreparationApplianceLogic;
    std::vector<Ref<AddToEntityLogic>> addToEntityLogicList;
};

/// Delivers each item as soon as it is ready.
class AutoTransferPreparationCompleteLogicHandler : public TransferHandler {
    COMPONENT(AutoTransferPreparationCompleteLogicHandler, TransferHandler)
    void OnEnable() override;
    void OnPreparationComplete(const PreparationCompleteSignal& signal) {
        Transfer(signal.preparableEntity);
    }
};

/// Delivers the whole batch when the oven is tapped.
class BurnableOvenToTrayHandler : public TransferHandler {
    COMPONENT(BurnableOvenToTrayHandler, TransferHandler)
    void OnEnable() override { Subscribe(&BurnableOvenToTrayHandler::AddToTrayFromOven); }
    void AddToTrayFromOven(const BurnableOvenInteractionSignal& signal) {
        Transfer(signal.preparableEntity);
    }
};

/// Makes one serving of all that is ready when the oven is tapped. Without a free plate it waits.
class BurnableOvenToPlateHandler : public TransferHandler {
    COMPONENT(BurnableOvenToPlateHandler, TransferHandler)
    void OnEnable() override { Subscribe(&BurnableOvenToPlateHandler::AddToPlateFromOven); }
    void AddToPlateFromOven(const BurnableOvenInteractionSignal& signal);
};

}  // namespace corvane::kitchen
