#pragma once

#include <string>
#include <vector>

#include "engine/reflect/Fields.h"

namespace corvane::level {

/// What ingredients and appliances share. Every table is indexed by upgrade level, 0 to
/// `maxUpgrade`; the store ids have one entry per step.
struct StreetItem {
    std::string name;
    std::string id;
    std::string itemKey;
    int maxUpgrade = 0;
    int unlockLevel = 0;
    std::vector<std::string> AndroidSkuId;
    std::vector<std::string> IOSSkuId;
    std::vector<int> deliveryTime;
    std::vector<int> gCCost;  ///< coins
    std::vector<int> pCCost;  ///< gems
    int Upgradeable = 0;      ///< anything but 0 keeps the item out of the upgrade system
    FIELDS(name, id, itemKey, maxUpgrade, unlockLevel, AndroidSkuId, IOSSkuId, deliveryTime, gCCost,
           pCCost, Upgradeable)
};

/// An ingredient with its upgrade table. Inside a dish only `id` is set.
struct StreetIngredientCode : StreetItem {
    std::string code;
    std::string ingredientType;
    std::string type;
    std::vector<int> price;
    FIELDS_WITH_BASE(StreetItem, code, ingredientType, type, price)
};

/// An appliance with its upgrade table.
struct Appliance : StreetItem {
    std::vector<int> capacity;
    std::vector<int> prepTime;
    std::vector<int> burnTime;
    FIELDS_WITH_BASE(StreetItem, capacity, prepTime, burnTime)
};

/// The upgrade level that an item should have by a level.
struct Recommendation {
    int levelNo = 0;
    std::string id;
    int upgradeLevel = 0;
    FIELDS(levelNo, id, upgradeLevel)
};

struct FoodItemTypes {
    std::string mainType;
    std::string subType;
    FIELDS(mainType, subType)
};

/// A food item spelled as one-character ingredient codes.
struct StreetFoodItemCode {
    std::string code;
    FoodItemTypes foodItemTypes;
    std::string ingredients;
    FIELDS(code, foodItemTypes, ingredients)
};

/// Kitchen entities that stay locked in a level.
struct LevelLockedEntitiesPreset {
    std::string presetId;
    std::vector<std::string> toLockEntitiesTags;
    FIELDS(presetId, toLockEntitiesTags)
};

struct StreetIngredientsCostPreset {
    std::string presetId;
    std::vector<std::string> ingredients;
    std::vector<int> costs;
    FIELDS(presetId, ingredients, costs)
};

}  // namespace corvane::level
