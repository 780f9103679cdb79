/*
 * Puts food on a plate under rules that each subclass defines. CanAdd tests the lock and the
 * FoodItem, then leaves the decision to CanAddToPlate; Add lists the item and announces it. The
 * dish-making variant collects loose items until exactly one recipe fits, replaces them with the
 * created dish and from then on passes items to that dish's own logic.
 */
#include "game/kitchen/logic/AddToPlateLogic.h"

#include <algorithm>

#include "game/kitchen/entities/LockableEntity.h"
#include "game/kitchen/items/FoodItemComparer.h"
#include "game/kitchen/logic/AddToDishLogic.h"

namespace corvane::kitchen {

REGISTER(AddToPlateLogic);
REGISTER(DishMakingAddToPlateLogic);
REGISTER(AddToPreparationPlateLogic);
REGISTER(MultipleFoodItemAddToPlateLogic);
REGISTER(SingleFoodItemAddToPlateLogic);
REGISTER(SingleCookedIngredientAddToPlateLogic);

bool AddToPlateLogic::CanAdd(Ref<GameObject> entity) const {
    const auto item = entity->GetComponent<FoodItem>();
    return !IsLocked(Object()) && item && CanAddToPlate(item);
}

// One serving is a single item here, so two allowed items already give false.
bool AddToPlateLogic::CouldHold(const FoodItemConfigs& items) const {
    return items.size() == 1 &&
           FoodItemComparer::Contains(allowedFoodItemConfigList, items.front());
}

void AddToPlateLogic::Add(Ref<GameObject> entity) {
    plate->foodItemList.push_back(entity->GetComponent<FoodItem>());
    AnnounceAdded(entity);
}

bool AddToPlateLogic::IsAllowed(Ref<FoodItem> item) const {
    return FoodItemComparer::Contains(allowedFoodItemConfigList, item->Config());
}

// Looking at the front is enough: Add clears the list before it appends a created dish.
Ref<Dish> DishMakingAddToPlateLogic::HeldDish() const {
    return plate->foodItemList.empty() ? nullptr : plate->foodItemList.front().As<Dish>();
}

// With [bun] on the plate, a dish of [patty, cheese] gives [bun, patty, cheese]; the dish itself
// is not a candidate.
FoodItems DishMakingAddToPlateLogic::CandidatesWith(Ref<FoodItem> item) const {
    FoodItems items = plate->foodItemList;
    if (const auto dish = item.As<Dish>()) {
        items.insert(items.end(), dish->foodItemList.begin(), dish->foodItemList.end());
    } else {
        items.push_back(item);
    }
    return items;
}

bool DishMakingAddToPlateLogic::CanAddToPlate(Ref<FoodItem> item) const {
    if (const auto dish = HeldDish()) {
        const auto logic = dish->GetComponent<AddToDishLogic>();
        return logic && logic->CanAdd(item->Object());
    }
    // Without a held dish, side dishes and beverages are refused before any recipe is tried.
    if (!item.As<Ingredient>() && !item.As<Dish>()) return false;
    return CouldHold(ConfigsOf(CandidatesWith(item)));
}

// One allowed recipe that fits is enough, whereas creating a dish takes exactly one fitting
// recipe. In between, items lie loose.
bool DishMakingAddToPlateLogic::CouldHold(const FoodItemConfigs& items) const {
    return dishCreator->AnyValidDishPrefab(items,
                                           [&](const Ref<Dish>& dish) { return IsAllowed(dish); });
}

void DishMakingAddToPlateLogic::Add(Ref<GameObject> entity) {
    if (const auto dish = HeldDish()) {
        dish->GetComponent<AddToDishLogic>()->TryAdd(entity);
        return;
    }
    const FoodItems candidates = CandidatesWith(entity->GetComponent<FoodItem>());
    const auto created = dishCreator->TryCreateDishFromFoodItemList(candidates, Object());
    // The created dish was offered these items, so the plate must list the dish in their place. If
    // none was created, the list stays and the entity joins it.
    if (created) plate->foodItemList.clear();
    AddToPlateLogic::Add(created ? created->Object() : entity);
}

bool AddToPreparationPlateLogic::CanAddToPlate(Ref<FoodItem> item) const {
    return !item.As<Dish>() && DishMakingAddToPlateLogic::CanAddToPlate(item);
}

bool MultipleFoodItemAddToPlateLogic::CanAddToPlate(Ref<FoodItem> item) const {
    // With a batch size of 4, a count of 3 still takes an item and a count of 4 does not.
    return IsAllowed(item) && plate->Count() < preparationAppliance->BatchSize();
}

bool SingleFoodItemAddToPlateLogic::CanAddToPlate(Ref<FoodItem> item) const {
    return IsAllowed(item) && plate->foodItemList.empty();
}

bool SingleCookedIngredientAddToPlateLogic::CanAddToPlate(Ref<FoodItem> item) const {
    return SingleFoodItemAddToPlateLogic::CanAddToPlate(item) &&
           item->Config() == foodItemSps->Config();
}

void SingleCookedIngredientAddToPlateLogic::Add(Ref<GameObject> entity) {
    const auto plated = Instantiate(foodItemSps, this);
    // The position is read before the entity is destroyed, so the copy appears where the entity
    // was. The copy is what gets listed and announced.
    plated->GetTransform()->SetWorldPosition(entity->GetTransform()->WorldPosition());
    Destroy(entity);
    AddToPlateLogic::Add(plated->Object());
}

}  // namespace corvane::kitchen
