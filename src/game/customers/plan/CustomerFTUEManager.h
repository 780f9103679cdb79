#pragma once

#include <optional>

#include "game/core/Core.h"
#include "game/customers/public/TutorialCustomers.h"

namespace corvane::customers {

/// Holds a tutorial's script until the next customer comes and plays it.
class CustomerFTUEManager : public SceneSingleton<CustomerFTUEManager> {
    COMPONENT(CustomerFTUEManager, SceneSingleton<CustomerFTUEManager>)

public:
    void SpawnFTUECustomer(const CustomerFTUEProperties& properties);
    const std::optional<CustomerFTUEProperties>& Pending() const { return pending; }
    /// The scripted order; the script is then used up.
    Order TakeOrder();

private:
    std::optional<CustomerFTUEProperties> pending;
};

}  // namespace corvane::customers
