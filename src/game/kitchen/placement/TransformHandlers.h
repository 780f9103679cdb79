#pragma once

#include "game/kitchen/placement/PlacementReactions.h"
#include "game/kitchen/public/FlyingAnimationData.h"

namespace corvane::kitchen {

/// Flies an item to its place on the plate. A dish is there at once.
class PlateAddedEntityTransformHandler : public AddedToEntityLogic {
    COMPONENT(PlateAddedEntityTransformHandler, AddedToEntityLogic, positionAnchor,
              flyingAnimationData)
    void OnAdded(Ref<GameObject> entity) override;

    Ref<GameObject> positionAnchor;
    Ref<FlyingAnimationData> flyingAnimationData;
};

/// Gives an item that has landed its final pose.
class PlatePlacedEntityTransformHandler : public PlacedEntityOnEntityLogic {
    COMPONENT(PlatePlacedEntityTransformHandler, PlacedEntityOnEntityLogic, positionAnchor)
    void OnPlaced(Ref<GameObject> entity) override;

    Ref<GameObject> positionAnchor;
};

/// Hides an item inside the dish, whose look stands for it from then on.
class DishAddedEntityTransformHandler : public AddedToEntityLogic {
    COMPONENT(DishAddedEntityTransformHandler, AddedToEntityLogic, ingredientsContainer)
    void OnAdded(Ref<GameObject> entity) override;

    Ref<GameObject> ingredientsContainer;
};

/// Puts an item at the unit of its slot.
class PreparationApplianceAddedEntityTransformHandler : public AddedToEntityLogic {
    COMPONENT(PreparationApplianceAddedEntityTransformHandler, AddedToEntityLogic,
              preparationAppliance)
    void OnAdded(Ref<GameObject> entity) override;

    Ref<PreparationAppliance> preparationAppliance;
};

/// Puts an item at the unit of its batch.
class BurnableOvenEntityTransformHandler : public AddedToEntityLogic {
    COMPONENT(BurnableOvenEntityTransformHandler, AddedToEntityLogic, preparationAppliance)
    void OnAdded(Ref<GameObject> entity) override;

    Ref<PreparationAppliance> preparationAppliance;
};

/// Flies a portion to a plate of many and hides it there; the plate shows how many it holds.
class CookedIngredientPositionHandler : public AddedToEntityLogic {
    COMPONENT(CookedIngredientPositionHandler, AddedToEntityLogic, ingredientsContainer,
              flyingAnimationData)
    void OnAdded(Ref<GameObject> entity) override;

    Ref<GameObject> ingredientsContainer;
    Ref<FlyingAnimationData> flyingAnimationData;
};

}  // namespace corvane::kitchen
