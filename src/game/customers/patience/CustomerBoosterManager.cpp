/*
 * Turns boosters into calls on the customers and their timers: the dazzler fills and holds
 * patience until it ends, and the cookie refills one customer.
 */
#include "game/customers/patience/CustomerBoosterManager.h"

#include "game/customers/CustomerManager.h"

namespace corvane::customers {

REGISTER(CustomerBoosterManager);

void CustomerBoosterManager::DidActivateDazzler() {
    for (const auto& container : customerManager->ServableCustomers()) {
        container->customerTimer->ResetTimer();
        container->customerTimer->PauseTimer();
    }
    for (const auto& container : customerManager->EntryCustomers()) container->Freeze();
}

void CustomerBoosterManager::DidEndDazzler() {
    for (const auto& container : customerManager->ServableCustomers()) {
        container->customerTimer->ResumeTimer();
        // Both groups are unfrozen, so a customer stopped on its way in is released whichever
        // group it is in now.
        container->Unfreeze();
    }
    for (const auto& container : customerManager->EntryCustomers()) container->Unfreeze();
}

void CustomerBoosterManager::DidActivateCookie() {
    const Customers servable = customerManager->ServableCustomersByPatience();
    // With nobody to serve, the cookie changes nothing.
    if (!servable.empty()) servable.front()->customerTimer->ResetTimer();
}

}  // namespace corvane::customers
