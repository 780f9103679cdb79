#pragma once

#include "engine/Engine.h"

namespace corvane::customers {

class CustomerManager;

/// What the in-level boosters do to the customers' patience.
class CustomerBoosterManager : public Component {
    COMPONENT(CustomerBoosterManager, Component, customerManager)

public:
    /// Fills and freezes everyone at the counter, and stops those who are walking in.
    void DidActivateDazzler();
    void DidEndDazzler();
    /// Fills up the customer with the least patience left.
    void DidActivateCookie();

private:
    Ref<CustomerManager> customerManager;
};

}  // namespace corvane::customers
