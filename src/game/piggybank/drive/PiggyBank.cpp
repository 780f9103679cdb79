// The driver lets the bank's panel after a win play out, and counts the levels that filled it.

#include "game/piggybank/PiggyBank.h"
#include "game/core/drive/WayToMap.h"
#include "game/core/states/StateEvent.h"

namespace corvane::drive {

namespace {

const WayToMap countCollections([](Driver& driver) {
    static int counted = 0;
    const int collected = piggybank::PiggyBankController::Me().collectionsThisRun;
    if (collected > counted) {
        driver.progress.Count("piggy_collections") += collected - counted;
        counted = collected;
    }
    return false;
});

}  // namespace

}  // namespace corvane::drive
