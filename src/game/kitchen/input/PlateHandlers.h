#pragma once

#include "game/kitchen/input/InteractionLogicHandler.h"
#include "game/kitchen/logic/RemoveFromEntityLogic.h"

namespace corvane::kitchen {

/// A tap offers all that is on the plate to the customers; the trash gesture throws it away.
class PlateInteractionLogicHandler : public InteractionLogicHandler {
    COMPONENT(PlateInteractionLogicHandler, InteractionLogicHandler, plate, removeFromPlateLogic)

protected:
    void OnTap() override;
    void OnTrashGesture() override;

    Ref<Plate> plate;
    Ref<RemoveFromPlateLogic> removeFromPlateLogic;
};

/// A tap sends the assembled dish to an appliance instead. It takes the trash gesture too, or a
/// wrong ingredient would block it for the rest of the level.
class PreparationPlateInteractionLogicHandler : public PlateInteractionLogicHandler {
    COMPONENT(PreparationPlateInteractionLogicHandler, PlateInteractionLogicHandler)
    void OnTap() override;
};

/// A tap offers one portion to the customers.
class MultipleFoodItemOnPlateInteractionLogicHandler : public InteractionLogicHandler {
    COMPONENT(MultipleFoodItemOnPlateInteractionLogicHandler, InteractionLogicHandler,
              removeFromEntityLogic)
    void OnTap() override;

    Ref<RemoveFromEntityLogic> removeFromEntityLogic;
};

/// A tap offers the first drink that is ready.
class DispenserMachineInteractionLogicHandler
    : public MultipleFoodItemOnPlateInteractionLogicHandler {
    COMPONENT(DispenserMachineInteractionLogicHandler,
              MultipleFoodItemOnPlateInteractionLogicHandler)
};

/// A tap moves one portion to another plate.
class CookedIngredientInteractionLogicHandler : public InteractionLogicHandler {
    COMPONENT(CookedIngredientInteractionLogicHandler, InteractionLogicHandler,
              removeFromPlateLogic)
    void OnTap() override;

    Ref<RemoveFromIngredientPlateLogic> removeFromPlateLogic;
};

}  // namespace corvane::kitchen
