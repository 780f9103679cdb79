#pragma once

#include <map>

#include "game/core/kitchen/ServeSignals.h"
#include "game/kitchen/items/FoodItem.h"

namespace corvane::kitchen {

struct EntityPriceData {
    std::string id;
    int price = 0;
    FIELDS(id, price)
};

/// A list of prices by the name of a food.
class EntityPriceDataSO : public Asset {
    ASSET(EntityPriceDataSO, Asset, entityPriceDataList)

public:
    /// 0 for a food that it does not list.
    int PriceOf(std::string_view id) const;

    std::vector<EntityPriceData> entityPriceDataList;
};

/// Prices the food on its object. A dish costs its own price plus those of its chargeable items.
class FoodItemChargeable : public Component {
    COMPONENT(FoodItemChargeable, Component, entityPriceDataSO, foodItem)

public:
    int GetCharge() const;

private:
    Ref<EntityPriceDataSO> entityPriceDataSO;
    Ref<kitchen::FoodItem> foodItem;
};

/// Files every chargeable item that is offered under its serve id.
class ServedFoodItemDataUpdateInterface : public Component {
    COMPONENT(ServedFoodItemDataUpdateInterface, Component)

public:
private:
    void OnEnable() override { Subscribe(&ServedFoodItemDataUpdateInterface::OnServed); }
    void OnServed(const kitchen::ServedFoodItemData& served);

    std::map<int, kitchen::ServedFoodItemData> servedFoodItemDataMap;
};

}  // namespace corvane::kitchen
