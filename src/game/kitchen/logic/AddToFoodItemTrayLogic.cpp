/*
 * Takes food whose name exactly equals that of the tray's config. The first item is kept,
 * inactive, under this component; while one is kept, further ones are destroyed.
 */
#include "game/kitchen/logic/AddToFoodItemTrayLogic.h"

namespace corvane::kitchen {

REGISTER(AddToFoodItemTrayLogic);

bool AddToFoodItemTrayLogic::CanAdd(Ref<GameObject> entity) const {
    const auto item = entity->GetComponent<FoodItem>();
    return item && item->Config()->Name() == foodItemTray->FoodItemConfig()->Name();
}

void AddToFoodItemTrayLogic::Add(Ref<GameObject> entity) {
    // Announced first, so that the signal goes out before the entity may be destroyed.
    AnnounceAdded(entity);
    if (foodItemTray->foodItemInstance) return Destroy(entity);
    foodItemTray->foodItemInstance = entity->GetComponent<FoodItem>();
    entity->SetActive(false);
    entity->SetParent(this);
    entity->GetTransform()->SetLocalPosition({0, 0});
}

}  // namespace corvane::kitchen
