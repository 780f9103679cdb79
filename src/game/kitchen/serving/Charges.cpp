/*
 * Adds up what a food costs from a price list, and keeps the latest serve data by id.
 */
#include "game/kitchen/serving/Charges.h"

#include <algorithm>

namespace corvane::kitchen {

REGISTER(EntityPriceDataSO);
REGISTER(FoodItemChargeable);
REGISTER(ServedFoodItemDataUpdateInterface);

int EntityPriceDataSO::PriceOf(std::string_view id) const {
    // The first entry wins if an id is listed twice.
    const auto found = std::ranges::find(entityPriceDataList, id, &EntityPriceData::id);
    return found == entityPriceDataList.end() ? 0 : found->price;
}

int FoodItemChargeable::GetCharge() const {
    int charge = entityPriceDataSO->PriceOf(foodItem->Config()->Name());
    const auto dish = foodItem.As<kitchen::Dish>();
    // Recursion prices dishes within dishes: a dish at 5 with parts at 2 and 3 gives 10. Food that
    // is no dish loops over nothing.
    for (const auto& item : dish ? dish->foodItemList : kitchen::FoodItems{}) {
        if (const auto part = item->GetComponent<FoodItemChargeable>()) charge += part->GetCharge();
    }
    return charge;
}

void ServedFoodItemDataUpdateInterface::OnServed(const kitchen::ServedFoodItemData& served) {
    if (served.foodItem->GetComponent<FoodItemChargeable>())
        servedFoodItemDataMap[served.serveId] = served;
}

}  // namespace corvane::kitchen
