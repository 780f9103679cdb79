// The rules of the special types. Only content names these classes.

#include "game/customers/CustomerContainer.h"
#include "game/customers/types/Customer.h"
#include "game/customers/types/ForgetfulCustomerBehaviour.h"
#include "game/customers/types/HotHeadCustomerBehaviour.h"
#include "game/customers/types/IndecisiveCustomerBehaviour.h"

namespace corvane::customers {

/// Arrives with half of its patience gone.
class ImpatientCustomer : public Customer {
    ASSET(ImpatientCustomer, Customer)

    static constexpr float kPatienceOnArrival = 0.5f;

    void SetSpecialProperties(CustomerContainer& container) override {
        Customer::SetSpecialProperties(container);
        container.customerTimer->SetProgress(kPatienceOnArrival);
    }
};
REGISTER(ImpatientCustomer);

/// Orders one dish at a time, and starts to wait only with the first.
class IndecisiveCustomer : public Customer {
    ASSET(IndecisiveCustomer, Customer)

    void SetSpecialProperties(CustomerContainer& container) override {
        container.GetComponent<IndecisiveCustomerBehaviour>()->Init();
    }
};
REGISTER(IndecisiveCustomer);

/// Keeps forgetting its order.
class ForgetfulCustomer : public Customer {
    ASSET(ForgetfulCustomer, Customer)

    void SetSpecialProperties(CustomerContainer& container) override {
        container.GetComponent<ForgetfulCustomerBehaviour>()->Init();
        Customer::SetSpecialProperties(container);
    }
};
REGISTER(ForgetfulCustomer);

/// Takes any dish, and pays for what it got if that is worth more than what it meant to order.
class LoyalCustomer : public Customer {
    ASSET(LoyalCustomer, Customer)

    void Pay(CustomerContainer& container) override {
        const CustomerDetails& details = *container.customer->Details();
        const int ordered = static_cast<int>(details.dishes.size());
        const int delivered = container.customer->deliveredPrice * details.deliveryCount;
        const int price = std::max(ordered > 0 ? delivered / ordered : 0, details.OrderPrice());
        Payout(container, price, price);
    }
};
REGISTER(LoyalCustomer);

/// Pays double while in a good mood.
class RoyalCustomer : public Customer {
    ASSET(RoyalCustomer, Customer)

    void Pay(CustomerContainer& container) override {
        const int price = container.customer->Details()->OrderPrice();
        const bool isPleased = container.customerTimer->CurrentEmotion() == CustomerEmotion::Normal;
        Payout(container, isPleased ? 2 * price : price, price);
    }
};
REGISTER(RoyalCustomer);

/// Sets the kitchen on fire when its patience runs out.
class HotheadCustomer : public Customer {
    ASSET(HotheadCustomer, Customer)

    void SetSpecialProperties(CustomerContainer& container) override {
        Customer::SetSpecialProperties(container);
        if (const auto temper = container.GetComponent<HotHeadCustomerBehaviour>()) {
            temper->OnCustomerEnter();
        }
    }

    void SadExit(CustomerContainer& container) override {
        if (const auto temper = container.GetComponent<HotHeadCustomerBehaviour>()) {
            temper->BurnAllDishes();
            temper->OnCustomerExit();
        }
    }
};
REGISTER(HotheadCustomer);

}  // namespace corvane::customers
