#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/core/level/LevelTypes.h"
#include "game/core/level/StreetItems.h"

namespace corvane::level {

struct MinMax {
    int Min = 0;
    int Max = 0;
    FIELDS(Min, Max)
};

/// Something on the menu.
struct Dish {
    std::vector<StreetIngredientCode> ingredients;
    FIELDS(ingredients)

    static Dish FromIds(const std::vector<std::string>& ingredientIds);
    std::vector<std::string> IngredientIds() const;
};

/// One level: its goals, its customers and what they may order.
struct LevelData {
    std::vector<std::string> tags;
    std::string levelLockedEntitiesPresetId;
    std::string levelIngredientsCostPresetId;
    std::string levelCustomersDataId;
    int levelNo = 0;
    std::string levelDifficulty;  ///< a name of `LevelDifficultyType`
    std::string type;
    std::vector<int> rewardAmount;
    MainGoalType mainGoalType = MainGoalType::Coins;
    int mainGoalAmount = 0;
    std::vector<SubGoalType> subGoalType;
    std::vector<int> subGoalAmount;  ///< 1 switches a rule on; the timer's is its seconds
    MinMax waitTime;                 ///< patience, in seconds
    MinMax inTime;                   ///< the gap between two arrivals
    std::vector<int> serveProb;      ///< percent of customers who order 1, 2, ... dishes
    std::vector<Dish> dishes;
    std::vector<int> orderProb;  ///< percent of the orders, per entry of `dishes`
    int maxDishCount = 0;
    int goalAmountStartRange = 0;  ///< these three shape a repeating level's target
    int goalAmountEndRange = 0;
    int rangeMultiplier = 0;
    std::vector<CustomerType> customerTypes;
    std::vector<int> customerTypesCount;
    int custCount = 0;
    std::vector<std::string> recommendedAppliance;
    std::vector<std::string> recommendedDishIngredient;
    FIELDS(tags, levelLockedEntitiesPresetId, levelIngredientsCostPresetId, levelCustomersDataId,
           levelNo, levelDifficulty, type, rewardAmount, mainGoalType, mainGoalAmount, subGoalType,
           subGoalAmount, waitTime, inTime, serveProb, dishes, orderProb, maxDishCount,
           goalAmountStartRange, goalAmountEndRange, rangeMultiplier, customerTypes,
           customerTypesCount, custCount, recommendedAppliance, recommendedDishIngredient)

    /// 0 when the level does not list the type.
    int GetSubGoalAmount(SubGoalType subGoal) const;
    bool HasSubGoal(SubGoalType subGoal) const;
    /// Sets `dishes` from a text such as "Bun_Patty,Cola".
    void CreateDish(std::string_view product);
};

}  // namespace corvane::level
