#pragma once

#include "game/kitchen/items/StackedDishSO.h"

namespace corvane::kitchen {

/// Decides whether a list of items is a dish, or the beginning of one.
class DishVerificationLogicSO : public Asset {
    ASSET(DishVerificationLogicSO, Asset)

public:
    /// False for a dish without layers.
    bool IsFoodItemListValidForDish(const FoodItemConfigs& items, Ref<DishSO> dish) const;

private:
    virtual bool FitsLayers(const FoodItemConfigs& items, const StackedDishSO& dish) const = 0;
};

/// Items must come layer by layer; an optional layer may be skipped.
class StackedDishVerificationLogicSO : public DishVerificationLogicSO {
    ASSET(StackedDishVerificationLogicSO, DishVerificationLogicSO)
    bool FitsLayers(const FoodItemConfigs& items, const StackedDishSO& dish) const override;
};

/// The same with no item twice, and with closing groups, after whose layer the dish is finished.
/// An optional layer can only be entered through a closing group.
class StackedDishVerificationForSubsetLogicSO : public DishVerificationLogicSO {
    ASSET(StackedDishVerificationForSubsetLogicSO, DishVerificationLogicSO)
    bool FitsLayers(const FoodItemConfigs& items, const StackedDishSO& dish) const override;
};

}  // namespace corvane::kitchen
