/*
 * Refills the patience of every servable customer each time the fill signal arrives.
 */
#include "game/kitchen/serving/FillCustomersPatienceMeterManager.h"

#include "game/core/customers/Customers.h"
#include "game/core/kitchen/ServeSignals.h"

namespace corvane::kitchen {

REGISTER(FillCustomersPatienceMeterManager);

void FillCustomersPatienceMeterManager::OnEnable() {
    // The signal type is spelled out because the handler takes no parameter from which it could be
    // deduced.
    Subscribe<FillCustomersPatienceMeterSignal>(
        &FillCustomersPatienceMeterManager::OnFillCustomersPatienceMeter);
}

void FillCustomersPatienceMeterManager::OnFillCustomersPatienceMeter() {
    for (const auto& container : customers::ServableCustomers()) {
        customers::RefillPatience(container);
    }
}

}  // namespace corvane::kitchen
