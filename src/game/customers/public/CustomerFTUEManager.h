#pragma once

#include <optional>

#include "game/core/Core.h"
#include "game/customers/public/CustomerDetails.h"

namespace corvane::customers {

struct CustomerFTUEDish {
    IngredientIds ingredientIds;
    FIELDS(ingredientIds)
};

/// The script of a tutorial's customer.
struct CustomerFTUEProperties {
    std::vector<CustomerFTUEDish> dishes;
    CustomerDirection customerDirection = CustomerDirection::Left;
    int slot = 0;  ///< among the spots with that exit direction
    CustomerType customerType = CustomerType::Regular;
    FIELDS(dishes, customerDirection, slot, customerType)
};

/// Holds a tutorial's script until the next customer comes and plays it.
class CustomerFTUEManager : public SceneSingleton<CustomerFTUEManager> {
    COMPONENT(CustomerFTUEManager, SceneSingleton<CustomerFTUEManager>)

public:
    void SpawnFTUECustomer(const CustomerFTUEProperties& properties);
    const std::optional<CustomerFTUEProperties>& Pending() const { return pending; }
    /// The scripted order; the script is then used up.
    Order TakeOrder();

private:
    std::optional<CustomerFTUEProperties> pending;
};

}  // namespace corvane::customers
