#pragma once

#include "game/customers/CustomerContainer.h"

namespace corvane::customers {

/// Base of the quirks that play out over time. Their routines end with the customer's visit.
class TimedCustomerBehaviour : public Component {
    COMPONENT(TimedCustomerBehaviour, Component, customerContainer)

protected:
    void OnEnable() override;
    bool IsAtTheCounter() const { return isAtTheCounter; }
    const Order& Dishes() const { return customerContainer->customer->Details()->dishes; }

    Ref<CustomerContainer> customerContainer;
    bool isTimerActive = true;  ///< the spawn clock runs

private:
    void OnLeaving();

    bool isAtTheCounter = false;
};

}  // namespace corvane::customers
