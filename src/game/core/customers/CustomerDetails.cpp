/*
 * Works out what an order has earned and what it still lacks from the served flag on each dish,
 * pricing ingredients by the running level at the time of the call.
 */
#include "game/core/customers/CustomerDetails.h"

#include "game/core/level/Levels.h"

namespace corvane::customers {

int CustomerDetails::OrderPrice() const {
    int price = 0;
    for (const auto& dish : dishes) {
        if (dish->didServe) price += PriceOf(dish->ingredients);
    }
    return price;
}

// An order without dishes counts as fully served.
bool CustomerDetails::DidServeAllDishes() const { return RemainingDishes().empty(); }

Order CustomerDetails::RemainingDishes() const {
    // The erase works on a copy of the list, so the customer's own order keeps its served dishes.
    Order remaining = dishes;
    std::erase_if(remaining, [](const auto& dish) { return dish->didServe; });
    return remaining;
}

int PriceOf(const IngredientIds& ingredients) {
    int price = 0;
    for (const std::string& id : ingredients) {
        price += level::Levels().GetIngredientPrice(id);
    }
    return price;
}

}  // namespace corvane::customers
