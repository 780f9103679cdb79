#pragma once

#include "game/core/kitchen/FoodItemSO.h"

namespace corvane::kitchen {

/// One group of items that a layer of a recipe may be made from.
struct FoodItemSubset {
    FoodItemConfigs foodItemList;  ///< each entry can be used once
    int minimumItemsNeededFromSubset = 0;
    int maximumItemsAllowedFromSubset = 0;  ///< 0 allows any number
    bool mandatorySubset = false;           ///< a closing group: no later layer may follow it
    FIELDS(Named("items", foodItemList), Named("min", minimumItemsNeededFromSubset),
           Named("max", maximumItemsAllowedFromSubset), Named("closes", mandatorySubset))
};

/// One layer of a recipe: alternative groups, in order of priority.
struct FoodItemSuperset {
    std::vector<FoodItemSubset> foodItemSubsetList;
    bool mandatorySuperset = false;
    FIELDS(Named("groups", foodItemSubsetList), Named("mandatory", mandatorySuperset))
};

/// A recipe: the layers of a dish, bottom first.
class StackedDishSO : public DishSO {
    ASSET(StackedDishSO, DishSO, Named("layers", sequentialFoodItemSupersetList))

public:
    std::vector<FoodItemSuperset> sequentialFoodItemSupersetList;
};

}  // namespace corvane::kitchen
