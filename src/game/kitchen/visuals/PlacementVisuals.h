#pragma once

#include "engine/render/SpriteRenderer.h"
#include "game/kitchen/placement/PlacementReactions.h"
#include "game/kitchen/visuals/ObjectLists.h"

namespace corvane::kitchen {

/// Switches objects when an item is added to its object, and others when one is taken away.
class GriddleVisualController : public Component {
    COMPONENT(GriddleVisualController, Component, toEnableOnZivoduv, toDisableOnZivoduv,
              toEnableOnIdle, toDisableOnIdle)
    void OnEnable() override;
    void OnAdded(const AddedEntityToEntityData& data);
    void OnRemoved(const RemovedEntityFromEntityData& data);

    ObjectList toEnableOnZivoduv;
    ObjectList toDisableOnZivoduv;
    ObjectList toEnableOnIdle;
    ObjectList toDisableOnIdle;
};

/// Shows as many of the children of `portions` as its plate holds, filling from the first.
class MultipleItemOnPlateKitchenVisualController : public Component {
    COMPONENT(MultipleItemOnPlateKitchenVisualController, Component, plate, portions)

protected:
    /// The portion that goes next.
    virtual Ref<GameObject> NextToGo(const ObjectList& shown) const { return shown.back(); }

private:
    void OnEnable() override;
    void UpdateVisual();

    Ref<Plate> plate;
    Ref<GameObject> portions;
};

/// The same, but portions also go from the first.
class CookedIngredientVisualController : public MultipleItemOnPlateKitchenVisualController {
    COMPONENT(CookedIngredientVisualController, MultipleItemOnPlateKitchenVisualController)
    Ref<GameObject> NextToGo(const ObjectList& shown) const override { return shown.front(); }
};

/// Draws a dish from fixed pictures, each named after an ingredient, instead of from a look.
class StackedDishVisualController : public AddedToEntityLogic {
    COMPONENT(StackedDishVisualController, AddedToEntityLogic, dish, dishComponents,
              startRenderOrder, isOffsetOn, offset)
    void OnAdded(Ref<GameObject> entity) override;

    Ref<Dish> dish;
    std::vector<Ref<SpriteRenderer>> dishComponents;  ///< from the top of the stack down
    int startRenderOrder = 0;
    bool isOffsetOn = false;
    Vec2 offset{0, 0};  ///< from each place in the stack to the next, filled or not
};

/// An appliance or a dish has an item the moment it accepts it; this lets the picture catch up
/// with a hop. It must come before the object's transform handler, to see where the item was.
class ArrivalVisualController : public AddedToEntityLogic {
    COMPONENT(ArrivalVisualController, AddedToEntityLogic, hopSeconds, hopHeight)

    struct Arrival {
        Ref<FoodItem> item;
        Vec2 origin;
    };

    void OnAdded(Ref<GameObject> entity) override;
    void LateUpdate() override;
    /// The layers that stand for an item in the dish on this object, or else its whole look.
    ObjectList PicturesOf(Ref<FoodItem> item) const;
    Routine Hop(Ref<Transform> picture, Vec2 origin);

    float hopSeconds = 0.2f;
    float hopHeight = 60;
    std::vector<Arrival> arrivals;
};

}  // namespace corvane::kitchen
