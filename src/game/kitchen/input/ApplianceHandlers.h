#pragma once

#include "game/kitchen/input/InteractionLogicHandler.h"
#include "game/kitchen/logic/PreparationApplianceSlotFiller.h"
#include "game/kitchen/logic/PreparationLogic.h"
#include "game/kitchen/logic/RemoveFromEntityLogic.h"

namespace corvane::kitchen {

/// The handler of an appliance in which food burns: the trash gesture throws burnt items away.
class BurningApplianceInteractionLogicHandler : public InteractionLogicHandler {
    COMPONENT(BurningApplianceInteractionLogicHandler, InteractionLogicHandler,
              removeFromPreparationApplianceLogic)

protected:
    void OnTrashGesture() override;
    bool TryMoveToPlate(Ref<GameObject> entity);

    Ref<RemoveFromPreparationApplianceLogic> removeFromPreparationApplianceLogic;
};

/// A tap moves what is cooked to the plates that take it; the rest stays.
class GriddleInteractionLogicHandler : public BurningApplianceInteractionLogicHandler {
    COMPONENT(GriddleInteractionLogicHandler, BurningApplianceInteractionLogicHandler)
    void OnTap() override;
};

/// A tap fills a plain oven. A burnable one, which a tray fills, is emptied onto the plates if
/// any is free, and what does not fit is lost.
class OvenInteractionLogicHandler : public BurningApplianceInteractionLogicHandler {
    COMPONENT(OvenInteractionLogicHandler, BurningApplianceInteractionLogicHandler, emptySlotFiller,
              isOvenBurnable)

public:
private:
    void OnTap() override;

    Ref<PreparationApplianceSlotFiller> emptySlotFiller;
    bool isOvenBurnable = false;
};

/// A tap puts a batch in, or asks for the food to be moved out when there is no room for one.
class BurnableEntityInteractionLogicHandler : public BurningApplianceInteractionLogicHandler {
    COMPONENT(BurnableEntityInteractionLogicHandler, BurningApplianceInteractionLogicHandler,
              addToPreparationApplianceLogic, preparationLogic)

protected:
    virtual void AddToPlateFromOven();

private:
    void OnTap() override;

    Ref<AddToPreparationApplianceLogic> addToPreparationApplianceLogic;
    Ref<PreparationLogic> preparationLogic;
};

/// The same, but the food stays in while the plates it goes to are full.
class BurnableOvenInteractionLogicHandler : public BurnableEntityInteractionLogicHandler {
    COMPONENT(BurnableOvenInteractionLogicHandler, BurnableEntityInteractionLogicHandler,
              addToEntityLogicList)
    void AddToPlateFromOven() override;

    std::vector<Ref<AddToEntityLogic>> addToEntityLogicList;
};

/// Every gesture, even the release of a tap, runs each slot filler on the object.
class FridgeInteractionLogicHandler : public InteractionLogicHandler {
    COMPONENT(FridgeInteractionLogicHandler, InteractionLogicHandler)
    void OnIntracted(core::GameplayInputType) override { OnTap(); }
    void OnTap() override;
};

/// A fridge with a single filler.
class FoodMakerInteractionLogicHandler : public FridgeInteractionLogicHandler {
    COMPONENT(FoodMakerInteractionLogicHandler, FridgeInteractionLogicHandler)
};

}  // namespace corvane::kitchen
