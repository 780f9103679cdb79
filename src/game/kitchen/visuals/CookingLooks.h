#pragma once

#include "engine/render/SpriteRenderer.h"
#include "game/kitchen/looks/FoodItemPrefabLoader.h"
#include "game/kitchen/visuals/PreparationVisuals.h"

namespace corvane::kitchen {

/// Chooses an item's look again as it cooks, and when it is added to a tagged entity.
class CroissantVisualController : public PreparationBaseVisualController {
    COMPONENT(CroissantVisualController, PreparationBaseVisualController, preparableEntity,
              prefabInstantiator, foodItemPrefabLoader)

protected:
    void OnEnable() override;
    virtual void OnPlacedOn(const EntityTags& tags);

    Ref<PreparableEntity> preparableEntity;
    Ref<PrefabInstantiator> prefabInstantiator;

private:
    void OnPreparableEntityStatusChange(Ref<PreparableEntity> entity) override;
    void OnAddedEntityToEntity(const AddedEntityToEntityData& data);

    Ref<FoodItemPrefabLoader> foodItemPrefabLoader;
};

/// The same for an item without tags of its own: it takes those of the place it rests on.
class PattyVisualController : public CroissantVisualController {
    COMPONENT(PattyVisualController, CroissantVisualController)
    void OnPlacedOn(const EntityTags& tags) override;
};

/// The same for a dish that cooks as a whole. It goes once a plate has made a dish of its items.
class PreparablePlateVisualController : public CroissantVisualController {
    COMPONENT(PreparablePlateVisualController, CroissantVisualController)
    void OnEnable() override;
    void UpdateVisualOnRemove(const RemoveEntityFromGriddleSignal& signal);
};

/// Tints a picture once the item is cooked, and again if it burns.
class CakeBakingVisualController : public PreparationBaseVisualController {
    COMPONENT(CakeBakingVisualController, PreparationBaseVisualController, preparableEntity,
              spriteRenderer, preparedColor, ruinedColor)
    void OnPreparableEntityStatusChange(Ref<PreparableEntity> entity) override;

    Ref<PreparableEntity> preparableEntity;
    Ref<SpriteRenderer> spriteRenderer;
    Color preparedColor = Color::FromRgb(0xffeb04);
    Color ruinedColor{0.5f, 0.5f, 0.5f, 1};
};

}  // namespace corvane::kitchen
