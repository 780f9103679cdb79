// `map` watches no ad and buys nothing.
#include "game/core/drive/Driver.h"
#include "game/core/drive/WayToMap.h"

namespace corvane::drive {
namespace {

const WayToMap leaveSheet([](Driver& driver) {
    return driver.TryTap("btnSkipAd") || driver.TryTap("btnCancelPayment") ||
           driver.TryTap("btnCloseOffers");
});

}  // namespace
}  // namespace corvane::drive
