#pragma once

// The basket's choice of dish: preferably one that a waiting customer wants and that the board
// can neither serve nor make by merging.

#include <string>
#include <vector>

#include "game/core/data/ProbabilitySystem.h"
#include "game/events/merge/content/EventContent.h"

namespace corvane::merge {

/// Simulated merging: what a set of dishes can become.
struct ItemMergerChecker {
    /// Whether the dish is there, or can be made by merging those of its kind.
    static bool ShouldGetItemFromMerge(const std::vector<Dish>& items, const std::string& targetId,
                                       int targetLevel);
    /// Merges pairs from the lowest level up, in place, until the target appears.
    static bool CanMergeToLevel(std::vector<Dish>& items, const std::string& targetId,
                                int targetLevel);
};

/// What the basket makes: mostly a dish that a waiting customer wants and that the board can
/// neither serve nor merge up to, else any dish of the level's list; always a level below.
class GenerationProbabilitySystem {
public:
    GenerationProbabilitySystem(DishGenerationProbability generationProbability,
                                std::vector<DishProbability> askProbability);

    /// `ordersOnly`: a lesson's basket gives what its script's customers miss, with no draw.
    Dish GetDishToGenerate(const std::vector<Dish>* askedOrder, std::vector<Dish> dishOnGrid,
                           bool ordersOnly = false);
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
