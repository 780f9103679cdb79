/*
 * Tracks whether the spawn clock runs and whether this customer is at the counter, and stops the
 * component's routines when the customer exits. A derived class that overrides OnEnable must call
 * this one, or none of that happens.
 */
#include "game/customers/types/TimedCustomerBehaviour.h"

#include "game/core/level/LevelSignals.h"

namespace corvane::customers {

REGISTER(TimedCustomerBehaviour);

void TimedCustomerBehaviour::OnEnable() {
    Subscribe<level::CustomerSpawnTimeStartedSignal>([this] { isTimerActive = true; });
    Subscribe<level::CustomerSpawnTimeStoppedSignal>([this] { isTimerActive = false; });
    Subscribe<SpecialCustomerInitSignalData>([this](const SpecialCustomerInitSignalData& signal) {
        // The signal is sent for other customers' arrivals too, hence the comparison.
        if (signal.customerContainer == customerContainer) isAtTheCounter = true;
    });
    customerContainer->customer->DidExitCallback.Add(this, &TimedCustomerBehaviour::OnLeaving);
}

void TimedCustomerBehaviour::OnLeaving() {
    isAtTheCounter = false;
    StopAllRoutines();
}

}  // namespace corvane::customers
