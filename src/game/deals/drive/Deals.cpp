// The driver turns the deals down as a player who never pays, and counts them.

#include "game/deals/Deals.h"
#include "game/core/drive/WayToMap.h"
#include "game/core/states/StateEvent.h"

namespace corvane::drive {

namespace {

/// The deal's question whether to turn it down is answered yes; a limited one just closes.
const WayToMap declineDeals([](Driver& driver) {
    static int shown = 0, declined = 0;
    const auto& system = deals::DealSystem::Me();
    if (system.shownThisRun > shown)
        driver.progress.Count("deals_shown") += system.shownThisRun - shown;
    if (system.declinedThisRun > declined) {
        driver.progress.Count("deals_declined") += system.declinedThisRun - declined;
    }
    shown = system.shownThisRun;
    declined = system.declinedThisRun;
    return flow::IsStateActive(deals::kDealState) && driver.TryTap("btnYes");
});

}  // namespace

}  // namespace corvane::drive
