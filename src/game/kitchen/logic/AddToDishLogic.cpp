/*
 * Decides whether a dish takes another item. CanAdd builds the list the dish would then have and
 * lets the verification logic judge it against the dish's config; Add appends the item and
 * announces it.
 */
#include "game/kitchen/logic/AddToDishLogic.h"

namespace corvane::kitchen {

REGISTER(AddToDishLogic);
REGISTER(AddToStackedDishLogic);
REGISTER(AddDishToGriddleLogic);

void AddToDishLogic::Add(Ref<GameObject> entity) {
    dish->foodItemList.push_back(entity->GetComponent<FoodItem>());
    AnnounceAdded(entity);
}

bool AddToStackedDishLogic::Fits(const FoodItemConfigs& items) const {
    return stackedDishVerificationLogic->IsFoodItemListValidForDish(items,
                                                                    dish->Config().As<DishSO>());
}

bool AddToStackedDishLogic::CanAdd(Ref<GameObject> entity) const {
    const auto item = entity->GetComponent<FoodItem>();
    if (!item) return false;
    FoodItemConfigs items = ConfigsOf(dish->foodItemList);
    items.push_back(item->Config());
    return Fits(items);
}

// The full check applies only if an `entityTag` is set, the object has a TaggedEntity and the tag
// is absent from it. In every other case the new item need only be food and not the dish itself.
bool AddDishToGriddleLogic::CanAdd(Ref<GameObject> entity) const {
    const auto tagged = GetComponent<TaggedEntity>();
    if (entityTag && tagged && !tagged->ContainsTag(entityTag->Name())) {
        return AddToStackedDishLogic::CanAdd(entity);
    }
    return entity != Object() && entity->GetComponent<FoodItem>() &&
           Fits(ConfigsOf(dish->foodItemList));
}

}  // namespace corvane::kitchen
