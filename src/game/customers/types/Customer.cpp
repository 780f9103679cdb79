/*
 * Holds the timer and payment rules of a regular customer and routes customer signals to the rules
 * of the right type. CustomerSpecialPropertiesManager subscribes to arrival, sad exit and payment;
 * the signal's container gives the type, CustomerTypeData finds its Customer asset, and the
 * matching virtual method runs. The assets are shared, so a single customer's state is read from
 * the container.
 */
#include "game/customers/types/Customer.h"

#include "game/core/kitchen/ServeSignals.h"
#include "game/customers/CustomerContainer.h"
#include "game/customers/bubble/CustomerUI.h"

namespace corvane::customers {

REGISTER(Customer);
REGISTER(CustomerTypeData);
REGISTER(CustomerSpecialPropertiesManager);

void Customer::SetSpecialProperties(CustomerContainer& container) {
    container.customerTimer->InitTimer();
}

void Customer::Pay(CustomerContainer& container) {
    const int price = container.customer->Details()->OrderPrice();
    Payout(container, price, price);
}

void Customer::Payout(CustomerContainer& container, int coinAmount, int price) const {
    // The tip rests on price, not on the coins paid: a royal customer who pays 100 for an order of
    // 50 tips on 50.
    const int tip = container.customerTimer->TipAmount(price);
    container.customerUi->NotePayment(coinAmount, tip);
    Fire(kitchen::CustomerPaymentData{coins, coinAmount});
    Fire(kitchen::CustomerPaymentData{tips, tip});
    if (container.customerTimer->ShouldGiveLike()) Fire(kitchen::CustomerPaymentData{likes, 1});
}

Ref<Customer> CustomerTypeData::RulesOf(CustomerType type) const {
    for (const CustomerTypeDetails& entry : customerTypeDetails) {
        if (entry.customerType == type) return entry.customer;
    }
    return nullptr;
}

// Dispatch dereferences the result of RulesOf without a test, so each type needs an entry.
void CustomerTypeData::Check(ContentReport& report) {
    for (const CustomerType type : EnumValues<CustomerType>()) {
        report.Require(static_cast<bool>(RulesOf(type)), EnumName(type) + " has no rules");
    }
}

template <class Signal>
void CustomerSpecialPropertiesManager::Dispatch(void (Customer::*rule)(CustomerContainer&)) {
    Subscribe<Signal>([this, rule](const Signal& signal) {
        CustomerContainer& container = *signal.customerContainer;
        // The type is read when the signal arrives, so a customer who is mimed at that moment gets
        // the loyal rules.
        Customer& rules = *customerTypeData->RulesOf(container.customer->Details()->customerType);
        (rules.*rule)(container);
    });
}

void CustomerSpecialPropertiesManager::OnEnable() {
    Dispatch<SpecialCustomerInitSignalData>(&Customer::SetSpecialProperties);
    Dispatch<SpecialCustomerExitSignalData>(&Customer::SadExit);
    Dispatch<SpecialCustomerPayoutSignalData>(&Customer::Pay);
}

}  // namespace corvane::customers
