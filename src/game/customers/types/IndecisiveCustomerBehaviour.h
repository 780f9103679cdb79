#pragma once

#include "game/customers/types/TimedCustomerBehaviour.h"

namespace corvane::customers {

/// Settles on one dish every few seconds. Only those can be served.
class IndecisiveCustomerBehaviour : public TimedCustomerBehaviour {
    COMPONENT(IndecisiveCustomerBehaviour, TimedCustomerBehaviour)

public:
    void Init();

private:
    void OnEnable() override;
    Routine RevealDishes();
    Routine StartTimer();
    void OnStopShowTimer();
    void OnShowDish();

    RoutineHandle specialBehaviour;
};

}  // namespace corvane::customers
