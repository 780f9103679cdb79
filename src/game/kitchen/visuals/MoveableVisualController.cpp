/*
 * Changes an item's appearance when it starts to move and changes it back when it stops. Both
 * handlers hear of every moving entity and act only on their own object. They switch the marked
 * objects inside the item and its sorting layer, and the layer to return to is read on waking,
 * before any flight.
 */
#include "game/kitchen/visuals/MoveableVisualController.h"

#include "game/kitchen/entities/MoveableEntity.h"
#include "game/kitchen/looks/FoodItemVisualController.h"

namespace corvane::kitchen {

REGISTER(EnableDisableOnMove);
REGISTER(MoveableVisualController);

void MoveableVisualController::OnEnable() {
    Subscribe(&MoveableVisualController::OnMoveStarted);
    Subscribe(&MoveableVisualController::OnMoveStopped);
}

void MoveableVisualController::OnMoveStarted(const MoveStartedData& data) {
    if (data.moveableEntity->Object() != Object()) return;
    for (const auto& mark : GetComponentsInChildren<EnableDisableOnMove>(true))
        mark->SetActive(mark->enableOnMoveStarted);
    sortingGroup->SetSortingLayer(flightLayer);
    // The instantiator is optional. Without it the marks and the layer still change, and only the
    // food's moving look is left out.
    if (!prefabInstantiator) return;
    UpdateFoodVisual(prefabInstantiator->CurrentlyLoadedPrefabInstance(),
                     FoodItemVisualControllerType::Moving);
}

void MoveableVisualController::OnMoveStopped(const MoveStoppedData& data) {
    if (data.moveableEntity->Object() != Object()) return;
    for (const auto& mark : GetComponentsInChildren<EnableDisableOnMove>(true))
        mark->SetActive(mark->enableOnMoveStopped);
    sortingGroup->SetSortingLayer(restingLayer);
}

}  // namespace corvane::kitchen
