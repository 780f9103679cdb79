/*
 * Makes the pictures follow what appliances, plates and dishes hold. Some controllers switch fixed
 * objects on and off as items come and go, counting or matching them against the plate or dish.
 * The arrival controller leaves the contents alone and only moves pictures: it notes where an item
 * was when it is added, and starts the hops in LateUpdate, once the other handlers have had their
 * turn to place and draw it.
 */
#include "game/kitchen/visuals/PlacementVisuals.h"

#include <algorithm>

#include "engine/animation/Tween.h"
#include "game/kitchen/looks/FoodItemVisualController.h"

namespace corvane::kitchen {

REGISTER(GriddleVisualController);
REGISTER(MultipleItemOnPlateKitchenVisualController);
REGISTER(CookedIngredientVisualController);
REGISTER(StackedDishVisualController);
REGISTER(ArrivalVisualController);

void GriddleVisualController::OnEnable() {
    Subscribe(&GriddleVisualController::OnAdded);
    Subscribe(&GriddleVisualController::OnRemoved);
}

void GriddleVisualController::OnAdded(const AddedEntityToEntityData& data) {
    if (data.entityAddedOn == Object()) ShowAndHide(toEnableOnZivoduv, toDisableOnZivoduv);
}

void GriddleVisualController::OnRemoved(const RemovedEntityFromEntityData& data) {
    if (data.entityRemovedFrom == Object()) ShowAndHide(toEnableOnIdle, toDisableOnIdle);
}

void MultipleItemOnPlateKitchenVisualController::OnEnable() {
    Subscribe<PlacedEntityOnEntityData>(&MultipleItemOnPlateKitchenVisualController::UpdateVisual);
    Subscribe<RemovedEntityFromEntityData>(
        &MultipleItemOnPlateKitchenVisualController::UpdateVisual);
    UpdateVisual();
}

void MultipleItemOnPlateKitchenVisualController::UpdateVisual() {
    // A portion is hidden once it has landed; until then it shows itself.
    const auto landed = std::ranges::count_if(
        plate->foodItemList, [](const auto& item) { return !item->Object()->IsActiveSelf(); });
    ObjectList shown;
    ObjectList hidden;
    for (const auto& portion : portions->Children())
        (portion->IsActiveSelf() ? shown : hidden).push_back(portion);
    // Works through the hidden portions from the first. With 1 shown, 3 landed and 3 hidden, it
    // switches on two. When more have landed than there are portions, it stops at the end of the
    // list.
    for (int i = 0; i < landed - std::ssize(shown) && i < std::ssize(hidden); ++i)
        hidden[i]->SetActive(true);
    // Runs only when too many are shown, so the loop above has then done nothing. NextToGo must
    // return a member of the list it is given, or nothing would be erased and the loop would not
    // end.
    while (std::ssize(shown) > landed) {
        const auto portion = NextToGo(shown);
        portion->SetActive(false);
        std::erase(shown, portion);
    }
}

void StackedDishVisualController::OnAdded(Ref<GameObject>) {
    // The fixed pictures stand for the items, so the items themselves are hidden.
    for (const auto& item : dish->foodItemList) item->SetActive(false);
    int order = startRenderOrder;
    for (int step = 0; step < std::ssize(dishComponents); ++step) {
        // The list runs from the top down, so it is read from its end: the bottom picture comes
        // first and gets the lowest order.
        const auto& part = dishComponents.rbegin()[step];
        const bool isShown = dish->IsIngredientPartOfDish(part->Name());
        part->SetActive(isShown);
        if (!isShown) continue;
        // The order rises only for shown parts, while the offset counts every step. With the
        // middle one of three hidden, the others get orders 0 and 1 above the start but offsets of
        // 0 and 2 steps.
        part->SetSortingOrder(order++);
        const Vec2 base = dishComponents.back()->GetTransform()->WorldPosition();
        if (isOffsetOn)
            part->GetTransform()->SetWorldPosition(base + offset * static_cast<float>(step));
    }
}

void ArrivalVisualController::OnAdded(Ref<GameObject> entity) {
    // The position is read at once, because by LateUpdate the item may already stand in its new
    // place.
    arrivals.push_back({entity->GetComponent<FoodItem>(), entity->GetTransform()->WorldPosition()});
}

void ArrivalVisualController::LateUpdate() {
    for (const auto& [item, origin] : std::exchange(arrivals, {})) {
        // The item may have been destroyed since it was added.
        if (!item) continue;
        const ObjectList pictures = PicturesOf(item);
        for (const auto& picture : pictures) {
            // Further layers of one ingredient, such as a lid, just drop on.
            const Vec2 above = picture->GetTransform()->WorldPosition() - Vec2(0, hopHeight);
            // The first picture comes from where the item was, and any others from hopHeight above
            // their own place; y grows downwards here.
            StartRoutine(
                Hop(picture->GetTransform(), picture == pictures.front() ? origin : above));
        }
    }
}

ObjectList ArrivalVisualController::PicturesOf(Ref<FoodItem> item) const {
    // With no dish on this object the item moves its own look, unless it has none or is itself a
    // dish.
    if (!GetComponent<Dish>()) {
        const auto look = item->GetComponent<PrefabInstantiator>();
        return look && !item.As<Dish>() ? ObjectList{look->Container()} : ObjectList();
    }
    const auto layers = GetComponentsInChildren<DishLayer>();
    // A dish without layers is drawn as one look, so the whole of it hops.
    if (layers.empty()) return {GetComponent<PrefabInstantiator>()->Container()};
    ObjectList pictures;
    for (const auto& layer : layers) {
        if (layer->Name() == item->Config()->Name()) pictures.push_back(layer->Object()->Child(0));
    }
    return pictures;
}

Routine ArrivalVisualController::Hop(Ref<Transform> picture, Vec2 origin) {
    // The hop runs in the parent's space, where the picture rests at (0, 0).
    const Vec2 start = picture->Object()->Parent()->GetTransform()->ToLocal(origin);
    // Short hops stay low: a start 90 away rises 30, and from 180 on the default height of 60
    // applies.
    const float height = std::min(hopHeight, glm::length(start) / 3);
    for (float t = 0; t < 1; t += Clock::DeltaTime() / hopSeconds) {
        // The factor 4t(1 - t) is 0 at both ends and 1 halfway. From (90, 0) with height 30, the
        // picture is at (45, -30) when t is 0.5.
        picture->SetPosition(start * (1 - t) - Vec2(0, height * 4 * t * (1 - t)));
        co_await NextFrame();
        // The picture can be destroyed while the routine waits for the frame, so this check must
        // come before its next use.
        if (!picture) co_return;
    }
    // The last step of the loop falls short of t = 1, so the resting place is set exactly.
    picture->SetPosition({0, 0});
    Tween::Punch(picture);
}

}  // namespace corvane::kitchen
