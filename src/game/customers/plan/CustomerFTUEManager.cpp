/*
 * Keeps one tutorial script and hands it over as an order of dishes.
 */
#include "game/customers/plan/CustomerFTUEManager.h"

namespace corvane::customers {

REGISTER(CustomerFTUEManager);

void CustomerFTUEManager::SpawnFTUECustomer(const CustomerFTUEProperties& properties) {
    // Stored before the signal, so a listener already finds the script; one still pending is
    // replaced.
    pending = properties;
    Fire(SpawnFTUECustomerSignal{properties.customerType});
}

Order CustomerFTUEManager::TakeOrder() {
    Order order;
    // Throws when no script is pending, so callers must check Pending first.
    for (const CustomerFTUEDish& dish : pending.value().dishes) {
        order.push_back(MakeShared<OrderedDish>(dish.ingredientIds));
    }
    pending.reset();
    return order;
}

void SpawnTutorialCustomer(const CustomerFTUEProperties& properties) {
    if (const auto manager = CustomerFTUEManager::Instance())
        manager->SpawnFTUECustomer(properties);
}

}  // namespace corvane::customers
