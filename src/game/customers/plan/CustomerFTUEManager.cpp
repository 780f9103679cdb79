#include "game/customers/public/CustomerFTUEManager.h"

namespace corvane::customers {

REGISTER(CustomerFTUEManager);

void CustomerFTUEManager::SpawnFTUECustomer(const CustomerFTUEProperties& properties) {
    pending = properties;
    Fire(SpawnFTUECustomerSignal{properties.customerType});
}

Order CustomerFTUEManager::TakeOrder() {
    Order order;
    for (const CustomerFTUEDish& dish : pending.value().dishes) {
        order.push_back(MakeShared<OrderedDish>(dish.ingredientIds));
    }
    pending.reset();
    return order;
}

}  // namespace corvane::customers
