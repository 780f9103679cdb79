#include "game/kitchen/serving/FillCustomersPatienceMeterManager.h"

#include "game/customers/public/Customers.h"
#include "game/kitchen/public/ServeSignals.h"

namespace corvane::kitchen {

REGISTER(FillCustomersPatienceMeterManager);

void FillCustomersPatienceMeterManager::OnEnable() {
    Subscribe<FillCustomersPatienceMeterSignal>(
        &FillCustomersPatienceMeterManager::OnFillCustomersPatienceMeter);
}

void FillCustomersPatienceMeterManager::OnFillCustomersPatienceMeter() {
    for (const auto& container : customers::ServableCustomers()) {
        customers::RefillPatience(container);
    }
}

}  // namespace corvane::kitchen
