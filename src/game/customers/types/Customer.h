#pragma once

#include "engine/Engine.h"
#include "game/core/customers/CustomerSignals.h"
#include "game/core/level/ScoreCategory.h"

namespace corvane::customers {

/// The rules of a regular customer, shared by all of them. Each special type overrides some.
class Customer : public Asset {
    ASSET(Customer, Asset, coins, tips, likes)

public:
    /// On arriving at the counter.
    virtual void SetSpecialProperties(CustomerContainer& container);
    virtual void SadExit(CustomerContainer&) {}
    /// On leaving, happy or not.
    virtual void Pay(CustomerContainer& container);

protected:
    /// Pays coins, a tip on `price` and, where it is due, a like.
    void Payout(CustomerContainer& container, int coinAmount, int price) const;

private:
    Ref<level::ScoreCategory> coins;
    Ref<level::ScoreCategory> tips;
    Ref<level::ScoreCategory> likes;
};

struct CustomerTypeDetails {
    CustomerType customerType = CustomerType::Regular;
    Ref<Customer> customer;
    FIELDS(customerType, customer)
};

/// The rules of each type.
class CustomerTypeData : public Asset {
    ASSET(CustomerTypeData, Asset, customerTypeDetails)

public:
    Ref<Customer> RulesOf(CustomerType type) const;

private:
    void Check(ContentReport& report) override;

    std::vector<CustomerTypeDetails> customerTypeDetails;
};

/// Hands each arrival, sad exit and payment to the rules of that customer's type.
class CustomerSpecialPropertiesManager : public Component {
    COMPONENT(CustomerSpecialPropertiesManager, Component, customerTypeData)

    void OnEnable() override;
    template <class Signal>
    void Dispatch(void (Customer::*rule)(CustomerContainer&));

    Ref<CustomerTypeData> customerTypeData;
};

}  // namespace corvane::customers
