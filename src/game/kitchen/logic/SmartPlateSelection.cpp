/*
 * Collects the orders at the counter and ranks plates against them by comparing ingredient lists.
 * The sequence of the orders matters, because an earlier one claims its plate before a later one
 * can.
 */
#include "game/kitchen/logic/SmartPlateSelection.h"

#include <algorithm>

#include "game/core/customers/Customers.h"
#include "game/kitchen/items/FoodItemComparer.h"

namespace corvane::kitchen {

IngredientNames IngredientsOn(const Plate& plate) {
    IngredientNames names;
    for (const auto& item : plate.foodItemList)
        std::ranges::copy(item->Ingredients(), back_inserter(names));
    return names;
}

std::vector<IngredientNames> SmartPlateSelection::OrdersByUrgency() {
    std::vector<IngredientNames> orders;
    for (const auto& container : customers::ServableCustomersByPatience()) {
        for (const auto& dish : customers::DetailsOf(container)->dishes)
            orders.push_back(dish->ingredients);
    }
    return orders;
}

PlateLogics SmartPlateSelection::Rank(const std::string& item, PlateLogics pool,
                                      const std::vector<IngredientNames>& orders) {
    const auto moveMatch = [&](const IngredientNames& order, const IngredientNames& extra,
                               PlateLogics& to) {
        const auto match = std::ranges::find_if(pool, [&](const auto& logic) {
            IngredientNames held = IngredientsOn(*logic->GetPlate());
            std::ranges::copy(extra, back_inserter(held));
            return AreSameIngredients(held, order);
        });
        if (match == pool.end()) return false;
        to.push_back(*match);
        pool.erase(match);
        return true;
    };
    PlateLogics ranked;
    PlateLogics reserved;
    // Each order claims at most one plate and takes it out of the pool. With the item cheese, the
    // order bun and cheese placed twice, and plates holding bun and cheese, bun, and nothing, the
    // first plate is reserved, the second ranked, and the third left over: the result is second,
    // third, first.
    for (const IngredientNames& order : orders) {
        if (!moveMatch(order, {}, reserved)) moveMatch(order, {item}, ranked);
    }
    ranked.insert(ranked.end(), pool.begin(), pool.end());
    // Reversed, so that the plate kept for the most urgent order is the last to be offered.
    ranked.insert(ranked.end(), reserved.rbegin(), reserved.rend());
    return ranked;
}

}  // namespace corvane::kitchen
