// A returning guest's launch stops at the title screen, so `map` taps Play.
#include "game/core/drive/Driver.h"
#include "game/core/drive/WayToMap.h"

namespace corvane::drive {
namespace {

const WayToMap play([](Driver& driver) { return driver.TryTap("playAsGuest"); });

}  // namespace
}  // namespace corvane::drive
