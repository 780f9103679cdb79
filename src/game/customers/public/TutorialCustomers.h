#pragma once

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

/// The next customer plays this script; nothing outside a level.
void SpawnTutorialCustomer(const CustomerFTUEProperties& properties);

}  // namespace corvane::customers
