#pragma once

// The two sums that make a merge level's economy: the order plan, which turns a level's design
// numbers into the exact dishes its customers will ask for, and the spawn choice, which picks the
// dish that the basket puts on the board.

#include <string>
#include <vector>

#include "game/core/data/ProbabilitySystem.h"
#include "game/events/merge/content/EventContent.h"

namespace corvane::merge {

/// How many customers order `orderCount` dishes each.
struct DishCount {
    int orderCount = 0;
    long long numOfCustomer = 0;
};

struct DishCountBasedOnProbability : Dish {
    long long count = 0;
};

/// The level's percentages, as a share of `total`, rounded the way the design sheets round:
/// in single precision, halves to the even neighbour.
long long ShareOf(long long total, int percent);

/// One level's order plan.
class AskProbabilitySystem {
public:
    AskProbabilitySystem(long long customerCount,
                         std::vector<OrderCountProbability> orderProbability,
                         std::vector<DishProbability> askProbability);

    struct Plan {
        std::vector<Dish> orderDishes;
        std::vector<DishCount> customerWithOrderCount;
        long long maxDishesAsPerDesignData = 0;
        long long maxDishesAsPerProbability = 0;
    };

    /// The plan for the level's customers: every dish that will be ordered, kind by kind.
    Plan GetDishesForOrder(long long maxDish);
    /// A revive's extra customers: their plan comes behind the one already made.
    Plan AddAdditionalCustomers(long long count);

private:
    void CalculateMaxDishes(bool clearData);
    void CalculateDishCount(bool clearData);
    Plan Current() const;

    long long maxCustomer = 0;
    long long maxDishesAsPerDesignData = 0;
    long long maxDishesAsPerProbability = 0;
    std::vector<OrderCountProbability> orderProbability;
    std::vector<DishProbability> askProbability;
    std::vector<DishCount> customerWithOrderCount;
    std::vector<DishCountBasedOnProbability> dishCountForAllOrder;
    std::vector<Dish> orderDishes;
};

/// Simulated merging: what a set of dishes can become.
struct ItemMergerChecker {
    /// Whether the dish is there, or can be made by merging those of its kind.
    static bool ShouldGetItemFromMerge(const std::vector<Dish>& items, const std::string& targetId,
                                       int targetLevel);
    /// Merges pairs from the lowest level up, in place, until the target appears.
    static bool CanMergeToLevel(std::vector<Dish>& items, const std::string& targetId,
                                int targetLevel);
    static bool VerifyTargetReadyOrNot(const std::vector<Dish>& items, const std::string& targetId,
                                       int targetLevel);
};

/// What the basket makes: mostly a dish that a waiting customer wants and that the board can
/// neither serve nor merge up to, else any dish of the level's list; always a level below.
class GenerationProbabilitySystem {
public:
    GenerationProbabilitySystem(DishGenerationProbability generationProbability,
                                std::vector<DishProbability> askProbability);

    Dish GetDishToGenerate(const std::vector<Dish>* askedOrder, std::vector<Dish> dishOnGrid);
    bool CanServeOrMergeItem(const Dish& dish) const;

private:
    static constexpr char kOrderItem[] = "OrderItem";
    static constexpr char kNonOrderItem[] = "NonOrderItem";

    core::ProbabilitySystem<std::string> orderNonOrderProbability{2};
    bool hasTickets = false;
    std::vector<DishProbability> askProbability;
    std::vector<Dish> dishOnGrid;
};

}  // namespace corvane::merge
