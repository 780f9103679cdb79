/*
 * Measures how long a delivery has left by the server's clock, prices that wait in gems and
 * cancels the timer behind it.
 */
#include "game/core/upgrades/UpgradeItem.h"

#include "game/core/time/ServerTime.h"
#include "game/core/time/Timer.h"
#include "game/persistence/remote/UpgradeMartSettings.h"

namespace corvane::upgrades {

// Zero or negative once the level is due.
double UpgradeItem::TimeRemainingForDelivery() const {
    return static_cast<double>(deliveryTime - core::ServerTime::EpochSeconds());
}

int UpgradeItem::GemsRequiredToUpradeNow() const {
    using Prices = persistence::DataController<persistence::UpgradeMartDataVariable>;
    return Prices::Data()->GemsToFinish(TimeRemainingForDelivery());
}

void UpgradeItem::DeleteDeliveryTimer() {
    // An id of 0 means no timer, so a second call removes nothing.
    if (timerId != 0) core::Timer::Me().Remove(std::exchange(timerId, 0));
    IsTimerRunning = false;
}

}  // namespace corvane::upgrades
