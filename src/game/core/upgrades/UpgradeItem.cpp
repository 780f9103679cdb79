/*
 * Measures an item's delivery against the server's clock and drops its timer.
 */
#include "game/core/upgrades/UpgradeItem.h"

#include "game/core/time/ServerTime.h"
#include "game/core/time/Timer.h"

namespace corvane::upgrades {

double UpgradeItem::TimeRemainingForDelivery() const {
    return static_cast<double>(deliveryTime - core::ServerTime::EpochSeconds());
}

void UpgradeItem::DeleteDeliveryTimer() {
    // The id is zeroed before Remove runs, so a second call removes nothing.
    if (timerId != 0) core::Timer::Me().Remove(std::exchange(timerId, 0));
    IsTimerRunning = false;
}

}  // namespace corvane::upgrades
