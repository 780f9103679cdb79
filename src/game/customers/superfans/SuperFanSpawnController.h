#pragma once

#include "game/customers/CustomerContainer.h"

namespace corvane::customers {

/// Turns one regular customer of the plan into the superfan that the player brought along.
class SuperFanSpawnController : public Component {
    COMPONENT(SuperFanSpawnController, Component, normalMinIndex)

public:
    void TryAddSuperFanInCustomerCollection(const CustomerPlan& plan);
    /// The free character that plays the planned superfan.
    Ref<CustomerContainer> GetSelectedSuperfan(const Customers& freeSuperfans) const;

private:
    /// The places of the plan that it may take, the second one excluded.
    std::pair<int, int> EntryRange(SuperfanType type, int planSize) const;

    int normalMinIndex = 0;
    Shared<CustomerDetails> superfan;
};

}  // namespace corvane::customers
