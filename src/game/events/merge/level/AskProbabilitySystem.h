#pragma once

// The order plan of a level: how many customers order how many dishes, and the exact dishes
// that all their orders together will take.

#include <vector>

#include "game/events/merge/content/EventContent.h"

namespace corvane::merge {

struct DishCount {
    int orderCount = 0;
    long long numOfCustomer = 0;
};

struct DishCountBasedOnProbability : Dish {
    long long count = 0;
};

struct OrderPlan {
    std::vector<Dish> orderDishes;
    std::vector<DishCount> customerWithOrderCount;
    long long maxDishesAsPerDesignData = 0;
    long long maxDishesAsPerProbability = 0;
};

class AskProbabilitySystem {
public:
    AskProbabilitySystem(long long customerCount,
                         std::vector<OrderCountProbability> orderProbability,
                         std::vector<DishProbability> askProbability);

    OrderPlan GetDishesForOrder(long long maxDish);
    /// More customers join the plan; the dishes already planned stay, and the new ones follow.
    OrderPlan AddAdditionalCustomers(long long count);

private:
    void CalculateMaxDishes(bool clearData);
    void CalculateDishCount(bool clearData);
    OrderPlan Plan() const;

    long long maxCustomer = 0;
    long long maxDishesAsPerDesignData = 0;
    long long maxDishesAsPerProbability = 0;
    std::vector<OrderCountProbability> orderProbability;
    std::vector<DishProbability> askProbability;
    std::vector<DishCount> customerWithOrderCount;
    std::vector<DishCountBasedOnProbability> dishCountForAllOrder;
    std::vector<Dish> orderDishes;
};

}  // namespace corvane::merge
