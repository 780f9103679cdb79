/*
 * Moves items to their spot when an entity accepts them, at once or by a flight. Most handlers
 * first set the parent and pose and then fire PlacedEntityOnEntityData, which drives the reactions
 * to an arrival. A flight delays that event until the item lands.
 */
#include "game/kitchen/placement/TransformHandlers.h"

#include "game/kitchen/entities/MoveableEntity.h"

namespace corvane::kitchen {

REGISTER(PlateAddedEntityTransformHandler);
REGISTER(PlatePlacedEntityTransformHandler);
REGISTER(DishAddedEntityTransformHandler);
REGISTER(PreparationApplianceAddedEntityTransformHandler);
REGISTER(BurnableOvenEntityTransformHandler);
REGISTER(CookedIngredientPositionHandler);

namespace {

void PutAt(Ref<GameObject> entity, Ref<GameObject> place) {
    // The parent comes first, since the position set next is local to it.
    entity->SetParent(place);
    const auto transform = entity->GetTransform();
    transform->SetLocalPosition({0, 0});
    transform->SetRotation(0);
    transform->SetScale(1);
}

void HideIn(Ref<GameObject> entity, Ref<GameObject> container) {
    entity->SetActive(false);
    PutAt(entity, container);
}

/// What cannot fly arrives at once.
void FlyTo(Ref<GameObject> entity, Ref<GameObject> place, float time, Action<> onArrival) {
    // Activated before the move, so an item that was hidden is seen flying.
    entity->SetParent(place, true);
    entity->SetActive(true);
    const auto moveable = entity->GetComponent<MoveableEntity>();
    if (!moveable) return onArrival();
    // The target is read once, at the start; a place that moves meanwhile is not followed.
    moveable->MoveInTime(place->GetTransform()->WorldPosition(), time, onArrival);
}

}  // namespace

void PlateAddedEntityTransformHandler::OnAdded(Ref<GameObject> entity) {
    // Shared by both paths, so a dish and a flown item end with the same pose and the same event.
    const Action<> land(this, [this, entity] {
        PutAt(entity, positionAnchor);
        Fire(PlacedEntityOnEntityData{entity, Object()});
    });
    if (entity->GetComponent<Dish>()) return land();
    FlyTo(entity, positionAnchor, flyingAnimationData->griddleToPlateFlyingTimeInSeconds, land);
}

void PlatePlacedEntityTransformHandler::OnPlaced(Ref<GameObject> entity) {
    PutAt(entity, positionAnchor);
}

void DishAddedEntityTransformHandler::OnAdded(Ref<GameObject> entity) {
    HideIn(entity, ingredientsContainer);
    Fire(PlacedEntityOnEntityData{entity, Object()});
}

void PreparationApplianceAddedEntityTransformHandler::OnAdded(Ref<GameObject> entity) {
    const auto slot = preparationAppliance->SlotOf(entity->GetComponent<PreparableEntity>());
    // An item that has no slot here is neither moved nor announced.
    if (!slot) return;
    PutAt(entity, preparationAppliance->Unit(*slot));
    Fire(PlacedEntityOnEntityData{entity, Object()});
}

void BurnableOvenEntityTransformHandler::OnAdded(Ref<GameObject> entity) {
    const auto slot = preparationAppliance->SlotOf(entity->GetComponent<PreparableEntity>());
    if (!slot) return;
    const int batchSize = preparationAppliance->BatchSize();
    // Integer division groups slots into batches: with a batch size of 4, slots 0 to 3 go to unit
    // 0 and slot 5 to unit 1. A size of 0 or less would make the division meaningless, so unit 0
    // is used. No arrival is announced from here.
    PutAt(entity, preparationAppliance->Unit(batchSize > 0 ? *slot / batchSize : 0));
}

void CookedIngredientPositionHandler::OnAdded(Ref<GameObject> entity) {
    // Hiding has to wait for the landing, because FlyTo shows the item for its flight.
    const Action<> land(this, [this, entity] {
        HideIn(entity, ingredientsContainer);
        Fire(PlacedEntityOnEntityData{entity, Object()});
    });
    FlyTo(entity, ingredientsContainer, flyingAnimationData->griddleToPlateFlyingTimeInSeconds,
          land);
}

}  // namespace corvane::kitchen
