#include "game/tutorials/actions/ScriptedFood.h"

#include "game/kitchen/public/AddToEntityLogic.h"
#include "game/kitchen/public/ApplianceProvider.h"
#include "game/kitchen/public/FoodItemPrefabLoader.h"
#include "game/kitchen/public/KitchenSignals.h"
#include "game/kitchen/public/Plate.h"
#include "game/tutorials/public/FTUEEventSignal.h"

namespace corvane::tutorials {

REGISTER(FTUEAddToPlateLogic);

Ref<kitchen::FoodItem> FoodItemCreator::GetFoodItem(const std::string& item) {
    const auto root = FindObjectOfType<kitchen::ApplianceProvider>();
    const auto original = root ? root->Object()->Find("pantry/" + item) : nullptr;
    const auto food = original ? original->GetComponent<kitchen::FoodItem>() : nullptr;
    return food ? Instantiate(food, root) : nullptr;
}

void FTUEAddToPlateLogic::AddFromList(Ref<kitchen::FoodItem> foodItem,
                                      const std::vector<std::string>& ingredients) {
    const auto plate = GetComponent<kitchen::Plate>();
    for (const auto& old : std::exchange(plate->foodItemList, {foodItem})) Destroy(old->Object());
    for (const std::string& name : ingredients) {
        const auto ingredient = FoodItemCreator::GetFoodItem(name);
        if (!ingredient) continue;
        if (!GetComponent<kitchen::AddToEntityLogic>()->TryAdd(ingredient->Object())) {
            Destroy(ingredient->Object());
        }
    }
    // Loose items may have become a dish by now.
    const auto placed = plate->foodItemList.front();
    Fire(kitchen::AddedEntityToEntityData{placed->Object(), Object()});
    if (const auto look = placed->GetComponent<kitchen::FoodItemPrefabLoader>()) {
        look->LoadFoodItemPrefab();
    }
    Fire(FTUEEventSignal{FTUEEventType::Placed, placed->Object()});
}

}  // namespace corvane::tutorials
