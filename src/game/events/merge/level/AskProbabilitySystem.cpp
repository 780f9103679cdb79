/*
 * Turns percentages into a concrete plan for a level: customers are split by order size, the sizes
 * give a total of dishes, and that total is split by dish. CalculateMaxDishes must run before
 * CalculateDishCount, which divides the total it leaves in maxDishesAsPerProbability. Both work on
 * members, and Plan copies the result out, so a caller may use up its list without touching the
 * one kept here.
 */
#include "game/events/merge/level/AskProbabilitySystem.h"

#include <algorithm>

#include "engine/support/MathUtil.h"

namespace corvane::merge {

namespace {

/// A share of a whole, in single precision and rounded half to even, as the designers' sheet does.
long long Share(long long whole, int percent) {
    const float value = static_cast<float>(whole) * static_cast<float>(percent) / 100.f;
    return RoundToInt(value);
}

}  // namespace

AskProbabilitySystem::AskProbabilitySystem(long long customerCount,
                                           std::vector<OrderCountProbability> orderProbability,
                                           std::vector<DishProbability> askProbability)
    : maxCustomer(customerCount),
      orderProbability(std::move(orderProbability)),
      askProbability(std::move(askProbability)) {}

OrderPlan AskProbabilitySystem::GetDishesForOrder(long long maxDish) {
    // The design figure only travels along in the plan; nothing here caps the dishes by it.
    maxDishesAsPerDesignData = maxDish;
    CalculateMaxDishes(true);
    CalculateDishCount(true);
    return Plan();
}

OrderPlan AskProbabilitySystem::AddAdditionalCustomers(long long count) {
    maxCustomer += count;
    Log::Info("Merge-Event",
              Format("Added {0} customers. New maxCustomer: {1}", count, maxCustomer));
    CalculateMaxDishes(false);
    CalculateDishCount(false);
    return Plan();
}

void AskProbabilitySystem::CalculateMaxDishes(bool clearData) {
    if (clearData) {
        customerWithOrderCount.clear();
        orderDishes.clear();
        dishCountForAllOrder.clear();
    }
    for (const OrderCountProbability& size : orderProbability) {
        customerWithOrderCount.push_back({size.count, Share(maxCustomer, size.probability)});
    }
    long long total = 0;
    for (const DishCount& entry : customerWithOrderCount) total += entry.numOfCustomer;
    if (maxCustomer > total && !orderProbability.empty()) {
        // Rounding may leave customers over: 10 split by 34, 33 and 33 percent gives 3 + 3 + 3,
        // and the tenth goes to the size with 34. The sort reorders the member itself, so the
        // entries are matched below by count and not by index.
        std::ranges::stable_sort(orderProbability, std::greater{},
                                 &OrderCountProbability::probability);
        for (long long i = 0; i < maxCustomer - total; ++i) {
            // The remainder wraps round when the shares fall far short: 10 customers at 20 and 10
            // percent start as 2 and 1, and the 7 left over make them 6 and 4.
            const int count = orderProbability[i % std::ssize(orderProbability)].count;
            const auto entry =
                std::ranges::find(customerWithOrderCount, count, &DishCount::orderCount);
            if (entry != customerWithOrderCount.end()) ++entry->numOfCustomer;
        }
    }
    maxDishesAsPerProbability = 0;
    // Six customers with one dish and four with two make 14 dishes.
    for (const DishCount& entry : customerWithOrderCount) {
        maxDishesAsPerProbability += entry.orderCount * entry.numOfCustomer;
    }
}

void AskProbabilitySystem::CalculateDishCount(bool clearData) {
    if (clearData) {
        orderDishes.clear();
        dishCountForAllOrder.clear();
    }
    for (const DishProbability& dish : askProbability) {
        DishCountBasedOnProbability entry;
        entry.id = dish.id;
        entry.level = dish.level;
        entry.count = Share(maxDishesAsPerProbability, dish.probability);
        dishCountForAllOrder.push_back(entry);
    }
    std::ranges::stable_sort(dishCountForAllOrder, [](const Dish& a, const Dish& b) {
        return a.id != b.id ? a.id < b.id : a.level < b.level;
    });
    long long total = 0;
    for (const auto& entry : dishCountForAllOrder) total += entry.count;
    if (maxDishesAsPerProbability > total && !askProbability.empty()) {
        std::ranges::stable_sort(askProbability, std::greater{}, &DishProbability::probability);
        // Dishes lost to rounding go one at a time to the likeliest asks in turn, as the customers
        // did.
        for (long long i = 0; i < maxDishesAsPerProbability - total; ++i) {
            const Dish& wanted = askProbability[i % std::ssize(askProbability)];
            const auto entry = std::ranges::find_if(
                dishCountForAllOrder, [&](const Dish& dish) { return dish == wanted; });
            if (entry != dishCountForAllOrder.end()) ++entry->count;
        }
    }
    for (const auto& entry : dishCountForAllOrder) {
        // Each planned dish becomes an element of its own, so taking one out of the list uses up
        // exactly one.
        for (long long i = 0; i < entry.count; ++i) orderDishes.push_back({entry.id, entry.level});
    }
}

OrderPlan AskProbabilitySystem::Plan() const {
    return {orderDishes, customerWithOrderCount, maxDishesAsPerDesignData,
            maxDishesAsPerProbability};
}

}  // namespace corvane::merge
