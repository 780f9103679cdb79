/*
 * Registers the upgrade shop's settings assets and turns the time left on a delivery into a price
 * in gems.
 */
#include "game/persistence/remote/UpgradeMartSettings.h"

namespace corvane::persistence {

REGISTER(InstantDeliveryDataVariable);
REGISTER(InstantIAPRecommendationVariable);
REGISTER(UpgradeMartCurrencyConversionPopup);
REGISTER(UpgradeMartDataVariable);
REGISTER(UpgradeMartAutoPopupConditions);

int UpgradeMartDataVariable::GemsToFinish(double remainingSeconds) const {
    if (deliveryTimeToGemRatio <= 0 || remainingSeconds <= 0) return 1;
    // Each started block costs a gem: at ratio 10, 9 seconds give 1, 10 give 2 and 25 give 3.
    return static_cast<int>(remainingSeconds) / deliveryTimeToGemRatio + 1;
}

int GemsRequiredToUpradeNow(const upgrades::UpgradeItem& item) {
    return DataController<UpgradeMartDataVariable>::Data()->GemsToFinish(
        item.TimeRemainingForDelivery());
}

}  // namespace corvane::persistence
