/*
 * Finds and builds dishes from the children of its own object, which serve as prefabs. Each
 * child's AddToDishLogic says whether a list of items fits its recipe. A dish is created only if
 * exactly one child fits; none or several give null.
 */
#include "game/kitchen/logic/DishCreator.h"

#include "game/kitchen/logic/AddToDishLogic.h"

namespace corvane::kitchen {

REGISTER(DishCreator);

std::vector<Ref<Dish>> DishCreator::GetValidDishPrefabs(const FoodItemConfigs& items) const {
    std::vector<Ref<Dish>> valid;
    AnyValidDishPrefab(items, [&](const Ref<Dish>& dish) {
        valid.push_back(dish);
        // Refusing each match keeps the search going, so all fitting prefabs are collected.
        return false;
    });
    return valid;
}

bool DishCreator::AnyValidDishPrefab(const FoodItemConfigs& items,
                                     const std::function<bool(const Ref<Dish>&)>& test) const {
    for (const auto& original : Object()->Children()) {
        const auto recipe = original->GetComponent<AddToDishLogic>();
        if (recipe && recipe->Fits(items) && test(original->GetComponent<Dish>())) return true;
    }
    return false;
}

Ref<Dish> DishCreator::TryCreateDishFromFoodItemList(const FoodItems& items,
                                                     Ref<GameObject> place) const {
    const auto valid = GetValidDishPrefabs(ConfigsOf(items));
    if (valid.size() != 1) return nullptr;
    const Ref<Dish> dish = Instantiate(valid.front(), place);
    if (const auto tagged = dish->GetComponent<TaggedEntity>()) {
        // Set before the items are added, because AddDishToGriddleLogic reads the tags in CanAdd.
        // A place without tags leaves the dish with an empty set.
        tagged->tags = TagsOf(place).value_or(EntityTags());
    }
    const auto logic = dish->GetComponent<AddToDishLogic>();
    // Items are offered in list order, since each add is judged together with what the dish
    // already holds.
    for (const auto& item : items) logic->TryAdd(item->Object());
    return dish;
}

// Requires of each child what the search and creation above use: a Dish with a recipe config and
// an AddToDishLogic.
void DishCreator::Check(ContentReport& report) {
    for (const auto& original : Object()->Children()) {
        const auto dish = original->GetComponent<Dish>();
        report.Require(
            dish && dish->Config().As<StackedDishSO>() && original->GetComponent<AddToDishLogic>(),
            "\"" + original->Name() + "\" is not a dish with a recipe");
    }
}

}  // namespace corvane::kitchen
