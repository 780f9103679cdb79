#include "game/events/merge/board/Probability.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace corvane::merge {

namespace {

constexpr char kTag[] = "[Merge-Event]";

template <class T>
void SortByProbabilityHighestFirst(std::vector<T>& items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const T& a, const T& b) { return a.probability > b.probability; });
}

bool HasDish(const std::vector<Dish>& items, const std::string& id, int level) {
    return std::ranges::any_of(
        items, [&](const Dish& dish) { return dish.id == id && dish.level == level; });
}

Dish OneLevelBelow(const Dish& dish) { return {dish.id, std::max(dish.level - 1, 0)}; }

}  // namespace

long long ShareOf(long long total, int percent) {
    const float share = static_cast<float>(total) * static_cast<float>(percent) / 100.0f;
    return static_cast<long long>(std::nearbyint(share));  // the default mode: halves to even
}

AskProbabilitySystem::AskProbabilitySystem(long long customerCount,
                                           std::vector<OrderCountProbability> orderProbability,
                                           std::vector<DishProbability> askProbability)
    : maxCustomer(customerCount),
      orderProbability(std::move(orderProbability)),
      askProbability(std::move(askProbability)) {}

AskProbabilitySystem::Plan AskProbabilitySystem::GetDishesForOrder(long long maxDish) {
    maxDishesAsPerDesignData = maxDish;
    CalculateMaxDishes(true);
    CalculateDishCount(true);
    return Current();
}

AskProbabilitySystem::Plan AskProbabilitySystem::AddAdditionalCustomers(long long count) {
    maxCustomer += count;
    Log::Debug(kTag, Format("Added {0} customers. New maxCustomer: {1}", count, maxCustomer));
    CalculateMaxDishes(false);
    CalculateDishCount(false);
    return Current();
}

AskProbabilitySystem::Plan AskProbabilitySystem::Current() const {
    return {orderDishes, customerWithOrderCount, maxDishesAsPerDesignData,
            maxDishesAsPerProbability};
}

void AskProbabilitySystem::CalculateMaxDishes(bool clearData) {
    if (clearData) {
        customerWithOrderCount.clear();
        orderDishes.clear();
        dishCountForAllOrder.clear();
    }
    for (const OrderCountProbability& order : orderProbability) {
        const long long customers = ShareOf(maxCustomer, order.probability);
        customerWithOrderCount.push_back({order.count, customers});
        Log::Debug(kTag, Format("Order: {0}, Customer: {1}", order.count, customers));
    }
    long long total = 0;
    for (const DishCount& entry : customerWithOrderCount) total += entry.numOfCustomer;
    if (maxCustomer - total > 0 && !orderProbability.empty()) {
        SortByProbabilityHighestFirst(orderProbability);
        for (long long i = 0; i < maxCustomer - total; ++i) {
            const int count = orderProbability[i % std::ssize(orderProbability)].count;
            const auto found =
                std::ranges::find(customerWithOrderCount, count, &DishCount::orderCount);
            if (found != customerWithOrderCount.end()) ++found->numOfCustomer;
        }
    }
    maxDishesAsPerProbability = 0;
    for (const DishCount& entry : customerWithOrderCount) {
        maxDishesAsPerProbability += entry.orderCount * entry.numOfCustomer;
    }
}

void AskProbabilitySystem::CalculateDishCount(bool clearData) {
    if (clearData) {
        orderDishes.clear();
        dishCountForAllOrder.clear();
    }
    for (const DishProbability& ask : askProbability) {
        dishCountForAllOrder.push_back(
            {{ask.id, ask.level}, ShareOf(maxDishesAsPerProbability, ask.probability)});
    }
    std::stable_sort(dishCountForAllOrder.begin(), dishCountForAllOrder.end(),
                     [](const Dish& a, const Dish& b) {
                         return a.id != b.id ? a.id < b.id : a.level < b.level;
                     });
    long long total = 0;
    for (const auto& entry : dishCountForAllOrder) total += entry.count;
    if (maxDishesAsPerProbability - total > 0 && !askProbability.empty()) {
        SortByProbabilityHighestFirst(askProbability);
        for (long long i = 0; i < maxDishesAsPerProbability - total; ++i) {
            const Dish& ask = askProbability[i % std::ssize(askProbability)];
            const auto found = std::ranges::find_if(dishCountForAllOrder, [&](const Dish& dish) {
                return dish.id == ask.id && dish.level == ask.level;
            });
            if (found != dishCountForAllOrder.end()) ++found->count;
        }
    }
    for (const auto& entry : dishCountForAllOrder) {
        for (long long i = 0; i < entry.count; ++i) orderDishes.push_back({entry.id, entry.level});
    }
}

bool ItemMergerChecker::VerifyTargetReadyOrNot(const std::vector<Dish>& items,
                                               const std::string& targetId, int targetLevel) {
    return HasDish(items, targetId, targetLevel);
}

bool ItemMergerChecker::ShouldGetItemFromMerge(const std::vector<Dish>& items,
                                               const std::string& targetId, int targetLevel) {
    if (HasDish(items, targetId, targetLevel)) return true;
    std::vector<Dish> sameKind;
    std::ranges::copy_if(items, std::back_inserter(sameKind),
                         [&](const Dish& dish) { return dish.id == targetId; });
    return CanMergeToLevel(sameKind, targetId, targetLevel);
}

bool ItemMergerChecker::CanMergeToLevel(std::vector<Dish>& items, const std::string& targetId,
                                        int targetLevel) {
    for (int level = 0; level <= targetLevel; ++level) {
        if (HasDish(items, targetId, targetLevel)) return true;
        const auto isPair = [&](const Dish& dish) {
            return dish.id == targetId && dish.level == level;
        };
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
                                                    std::vector<Dish> onGrid) {
    dishOnGrid = std::move(onGrid);
    std::vector<Dish> missing;
    if (askedOrder) {
        std::ranges::copy_if(*askedOrder, std::back_inserter(missing),
                             [&](const Dish& dish) { return !CanServeOrMergeItem(dish); });
        Log::Debug(kTag, "Missing Dishes: " + ToJson(missing).Dump());
    }
    // With no tickets at all the bag has nothing to draw: the level's list serves.
    if (!missing.empty() &&
        (!hasTickets || orderNonOrderProbability.GetRandomItem().Item == kNonOrderItem)) {
        missing.clear();
    }
    if (!missing.empty()) {
        return OneLevelBelow(missing[Random::Range(0, static_cast<int>(missing.size()))]);
    }
    if (askProbability.empty()) return {};
    return OneLevelBelow(askProbability[Random::Range(0, static_cast<int>(askProbability.size()))]);
}

}  // namespace corvane::merge
