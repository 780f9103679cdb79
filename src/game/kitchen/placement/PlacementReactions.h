#pragma once

#include "game/core/kitchen/KitchenSignals.h"
#include "game/kitchen/entities/TaggedEntity.h"
#include "game/kitchen/logic/PreparationLogic.h"
#include "game/kitchen/looks/FoodItemPrefabLoader.h"

namespace corvane::kitchen {

/// Reacts when the entity on its object accepts an item.
class AddedToEntityLogic : public Component {
    COMPONENT(AddedToEntityLogic, Component)

protected:
    void OnEnable() override { Subscribe(&AddedToEntityLogic::OnAddedEntityToEntity); }
    virtual void OnAdded(Ref<GameObject> entity) = 0;

private:
    void OnAddedEntityToEntity(const AddedEntityToEntityData& data) {
        if (data.entityAddedOn == Object()) OnAdded(data.entityAdded);
    }
};

/// Reacts when an item arrives on the entity on its object.
class PlacedEntityOnEntityLogic : public Component {
    COMPONENT(PlacedEntityOnEntityLogic, Component)

protected:
    void OnEnable() override { Subscribe(&PlacedEntityOnEntityLogic::OnPlacedEntityOnEntity); }
    virtual void OnPlaced(Ref<GameObject> entity) = 0;

private:
    void OnPlacedEntityOnEntity(const PlacedEntityOnEntityData& data) {
        if (data.entityPlacedOn == Object()) OnPlaced(data.entityPlaced);
    }
};

/// Shows a dish's new look when an item goes into it.
class AddedToDishLogic : public AddedToEntityLogic {
    COMPONENT(AddedToDishLogic, AddedToEntityLogic, foodItemPrefabLoader)

protected:
    void OnAdded(Ref<GameObject>) override { foodItemPrefabLoader->LoadFoodItemPrefab(); }

private:
    Ref<FoodItemPrefabLoader> foodItemPrefabLoader;
};

/// The same, but not while the dish carries `entityTag`: its look then follows its cooking.
class AddedDishToGriddleLogic : public AddedToDishLogic {
    COMPONENT(AddedDishToGriddleLogic, AddedToDishLogic, entityTag)
    void OnAdded(Ref<GameObject> entity) override;

    Ref<EntityTagSO> entityTag;
};

/// Shows a dish's new look once the item has arrived.
class PlacedOnDishLogic : public PlacedEntityOnEntityLogic {
    COMPONENT(PlacedOnDishLogic, PlacedEntityOnEntityLogic, foodItemPrefabLoader)
    void OnPlaced(Ref<GameObject>) override { foodItemPrefabLoader->LoadFoodItemPrefab(); }

    Ref<FoodItemPrefabLoader> foodItemPrefabLoader;
};

/// Starts cooking when an item is accepted.
class AddedToPreparationApplianceLogic : public AddedToEntityLogic {
    COMPONENT(AddedToPreparationApplianceLogic, AddedToEntityLogic, preparationLogic)
    void OnAdded(Ref<GameObject>) override { preparationLogic->StartPreparation(); }

    Ref<PreparationLogic> preparationLogic;
};

/// Starts cooking when an item has arrived.
class PlacedOnPreparationApplianceLogic : public PlacedEntityOnEntityLogic {
    COMPONENT(PlacedOnPreparationApplianceLogic, PlacedEntityOnEntityLogic, preparationLogic)
    void OnPlaced(Ref<GameObject>) override { preparationLogic->StartPreparation(); }

    Ref<PreparationLogic> preparationLogic;
};

}  // namespace corvane::kitchen
