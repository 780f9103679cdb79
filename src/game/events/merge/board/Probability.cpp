/*
 * Chooses what the basket makes in two stages: from the asked dishes that the board cannot
 * provide, or from the level's own list when there are none or the ticket draw goes against them.
 * GetDishToGenerate stores the board before it filters the order, because CanServeOrMergeItem
 * answers from that stored copy. ItemMergerChecker plays the merges through on a separate list, so
 * the stored board stays as it was.
 */
#include "game/events/merge/board/Probability.h"

#include <algorithm>

#include "engine/Engine.h"

namespace corvane::merge {

namespace {

constexpr char kTag[] = "[Merge-Event]";

bool HasDish(const std::vector<Dish>& items, const std::string& id, int level) {
    return std::ranges::any_of(
        items, [&](const Dish& dish) { return dish.id == id && dish.level == level; });
}

// A level 3 request yields level 2, and level 0 stays 0 rather than going negative.
Dish OneLevelBelow(const Dish& dish) { return {dish.id, std::max(dish.level - 1, 0)}; }

}  // namespace

bool ItemMergerChecker::ShouldGetItemFromMerge(const std::vector<Dish>& items,
                                               const std::string& targetId, int targetLevel) {
    if (HasDish(items, targetId, targetLevel)) return true;
    // CanMergeToLevel uses up the list it is given, so it gets a copy.
    std::vector<Dish> sameKind;
    std::ranges::copy_if(items, std::back_inserter(sameKind),
                         [&](const Dish& dish) { return dish.id == targetId; });
    return CanMergeToLevel(sameKind, targetId, targetLevel);
}

bool ItemMergerChecker::CanMergeToLevel(std::vector<Dish>& items, const std::string& targetId,
                                        int targetLevel) {
    // The rising order matters, as a merge adds a dish that the next pass counts: levels 0, 0, 1
    // with target 2 become 1, 1 and then 2.
    for (int level = 0; level <= targetLevel; ++level) {
        if (HasDish(items, targetId, targetLevel)) return true;
        const auto isPair = [&](const Dish& dish) {
            return dish.id == targetId && dish.level == level;
        };
        // At least two matches guarantee that both searches below find a dish to erase.
        while (std::ranges::count_if(items, isPair) >= 2) {
            for (int taken = 0; taken < 2; ++taken)
                items.erase(std::ranges::find_if(items, isPair));
            items.push_back({targetId, level + 1});
            if (HasDish(items, targetId, targetLevel)) return true;
        }
    }
    return HasDish(items, targetId, targetLevel);
}

GenerationProbabilitySystem::GenerationProbabilitySystem(
    DishGenerationProbability generationProbability, std::vector<DishProbability> askProbability)
    : askProbability(std::move(askProbability)) {
    orderNonOrderProbability.AddItem(kOrderItem, generationProbability.orderItemProbability);
    orderNonOrderProbability.AddItem(kNonOrderItem, generationProbability.nonOrderItemProbability);
    hasTickets = generationProbability.orderItemProbability > 0 ||
                 generationProbability.nonOrderItemProbability > 0;
}

bool GenerationProbabilitySystem::CanServeOrMergeItem(const Dish& dish) const {
    return ItemMergerChecker::ShouldGetItemFromMerge(dishOnGrid, dish.id, dish.level);
}

Dish GenerationProbabilitySystem::GetDishToGenerate(const std::vector<Dish>* askedOrder,
                                                    std::vector<Dish> onGrid, bool ordersOnly) {
    dishOnGrid = std::move(onGrid);
    std::vector<Dish> missing;
    if (askedOrder) {
        std::ranges::copy_if(*askedOrder, std::back_inserter(missing),
                             [&](const Dish& dish) { return !CanServeOrMergeItem(dish); });
        Log::Debug(kTag, "Missing Dishes: " + ToJson(missing).Dump());
    }
    // With no tickets at all the bag has nothing to draw: the level's list serves.
    if (!missing.empty() && !ordersOnly &&
        (!hasTickets || orderNonOrderProbability.GetRandomItem().Item == kNonOrderItem)) {
        // Emptying the list sends the choice on to the level's list below.
        missing.clear();
    }
    if (!missing.empty()) {
        // The filter keeps the order's sequence, so this is the first dish asked for that is
        // missing.
        if (ordersOnly) return OneLevelBelow(missing.front());
        return OneLevelBelow(
            missing[Random::Stream("merge").Range(0, static_cast<int>(missing.size()))]);
    }
    // With nothing to choose from, the result has an empty id and level 0.
    if (askProbability.empty()) return {};
    return OneLevelBelow(
        askProbability[Random::Stream("merge").Range(0, static_cast<int>(askProbability.size()))]);
}

}  // namespace corvane::merge
