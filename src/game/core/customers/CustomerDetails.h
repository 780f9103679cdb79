#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/core/customers/CustomerSignals.h"

namespace corvane::customers {

class CustomerDishUI;

using IngredientIds = std::vector<std::string>;

/// One dish of one customer's order.
struct OrderedDish {
    explicit OrderedDish(IngredientIds ingredients) : ingredients(std::move(ingredients)) {}

    IngredientIds ingredients;
    bool didServe = false;
    bool isAvailable = false;  ///< an indecisive customer has settled on it
    Ref<CustomerDishUI> dishUI;
};

using Order = std::vector<Shared<OrderedDish>>;

/// One planned customer.
struct CustomerDetails {
    /// What the dishes served so far are worth.
    int OrderPrice() const;
    bool DidServeAllDishes() const;
    Order RemainingDishes() const;

    CustomerType customerType = CustomerType::Regular;
    SuperfanType superfanType = SuperfanType::None;
    int noOfOrders = 0;
    float maxWaitingTime = 0;
    Order dishes;
    int inTime = 0;  ///< the second of the spawn clock from which it may come
    bool isInstantiated = false;
    bool didReset = false;                    ///< it has been and gone
    bool isSuperfanBoosterActivated = false;  ///< the mimer has made it loyal
    int deliveryCount = 0;
};

using CustomerPlan = std::vector<Shared<CustomerDetails>>;

/// A planned customer has left the screen, and its order is fresh again.
struct OnCustomerResetSignal {
    Shared<CustomerDetails> customerDetails;
};

/// What these ingredients sell for in the running level.
int PriceOf(const IngredientIds& ingredients);

}  // namespace corvane::customers
