#include "game/kitchen/serving/FillCustomersPatienceMeterManager.h"

#include "game/customers/public/CustomerManager.h"
#include "game/kitchen/public/ServeSignals.h"

namespace corvane::kitchen {

REGISTER(FillCustomersPatienceMeterManager);

void FillCustomersPatienceMeterManager::OnEnable() {
    Subscribe<FillCustomersPatienceMeterSignal>(
        &FillCustomersPatienceMeterManager::OnFillCustomersPatienceMeter);
}

void FillCustomersPatienceMeterManager::OnFillCustomersPatienceMeter() {
    for (const auto& container :
         FindObjectOfType<customers::CustomerManager>()->ServableCustomers()) {
        container->customerTimer->ResetTimer();
    }
}

}  // namespace corvane::kitchen
