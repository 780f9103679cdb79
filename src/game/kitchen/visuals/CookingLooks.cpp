/*
 * Changes how food looks as it cooks or is put down. The signals concern any entity, so each
 * handler first checks that its own item or object is meant. Most of the controllers here write
 * what has changed into the prefab load input and then have the look loaded again, in that order,
 * because the loader works from that input. The cake only changes the colour of its picture.
 */
#include "game/kitchen/visuals/CookingLooks.h"

namespace corvane::kitchen {

REGISTER(CroissantVisualController);
REGISTER(PattyVisualController);
REGISTER(PreparablePlateVisualController);
REGISTER(CakeBakingVisualController);

void CroissantVisualController::OnEnable() {
    // This override replaces the base's OnEnable, so the base's part has to be called explicitly.
    PreparationBaseVisualController::OnEnable();
    Subscribe(&CroissantVisualController::OnAddedEntityToEntity);
}

void CroissantVisualController::OnPreparableEntityStatusChange(Ref<PreparableEntity> entity) {
    if (entity != preparableEntity) return;
    prefabInstantiator->prefabLoadInput.preparationStatus = entity->Status();
    foodItemPrefabLoader->LoadFoodItemPrefab();
}

void CroissantVisualController::OnAddedEntityToEntity(const AddedEntityToEntityData& data) {
    if (data.entityAdded != Object()) return;
    // Nothing is reloaded when the entity below has no tags.
    if (const auto tags = TagsOf(data.entityAddedOn)) OnPlacedOn(*tags);
}

void CroissantVisualController::OnPlacedOn(const EntityTags&) {
    foodItemPrefabLoader->LoadFoodItemPrefab();
}

void PattyVisualController::OnPlacedOn(const EntityTags& tags) {
    // The tags must be in place before the base handler reloads the look.
    prefabInstantiator->prefabLoadInput.entityTagList = tags;
    CroissantVisualController::OnPlacedOn(tags);
}

void PreparablePlateVisualController::OnEnable() {
    CroissantVisualController::OnEnable();
    Subscribe(&PreparablePlateVisualController::UpdateVisualOnRemove);
}

void PreparablePlateVisualController::UpdateVisualOnRemove(
    const RemoveEntityFromGriddleSignal& signal) {
    if (signal.entityToRemove != Object()) return;
    const auto plate = GetComponentInParent<Plate>();
    // The object stays only while a plate above it holds this very food item. With no plate, or
    // with one that does not hold it, the object is destroyed.
    if (!plate || !plate->Holds(preparableEntity->GetFoodItem())) Destroy(Object());
}

void CakeBakingVisualController::OnPreparableEntityStatusChange(Ref<PreparableEntity> entity) {
    if (entity != preparableEntity) return;
    // Other statuses leave the colour alone, so a cake keeps the prepared colour until it is
    // ruined.
    if (entity->Status() == PreparationStatus::Prepared) spriteRenderer->SetColor(preparedColor);
    if (entity->Status() == PreparationStatus::Ruined) spriteRenderer->SetColor(ruinedColor);
}

}  // namespace corvane::kitchen
