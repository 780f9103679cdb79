/*
 * Derives the current time from a stored UTC moment plus the real time elapsed since it was
 * stored. `SetServerTime` replaces both together; until then the pair comes from the device's
 * clock at first use. `OptionBasedTime` picks among the three clocks, and `EpochSeconds` follows
 * that choice.
 */
#include "game/core/time/ServerTime.h"

#include <cmath>

#include "game/core/Core.h"

namespace corvane::core {

namespace {

struct TrustedTime : Singleton<TrustedTime> {
    DateTime utc = Clock::UtcNow();
    double realTimeWhenSet = Clock::RealTime();
    bool wasSet = false;
    TimeOptions option = TimeOptions::ServerTime;
};

}  // namespace

DateTime ServerTime::Now() {
    const TrustedTime& trusted = TrustedTime::Me();
    // Truncation moves the clock in whole steps counted from the moment of setting: 2.9 seconds
    // later it has advanced by 2.
    return trusted.utc.AddSeconds(std::trunc(Clock::RealTime() - trusted.realTimeWhenSet));
}

DateTime ServerTime::LocalTime() {
    return TrustedTime::Me().wasSet ? Clock::ToLocal(Now()) : DeviceTime();
}

DateTime ServerTime::DeviceTime() { return Clock::UtcNow(); }

DateTime ServerTime::OptionBasedTime() {
    if (TimeOption() == TimeOptions::DeviceTime) return DeviceTime();
    return TimeOption() == TimeOptions::LocalTime ? LocalTime() : Now();
}

std::int64_t ServerTime::EpochSeconds() { return OptionBasedTime().UnixSeconds(); }

void ServerTime::SetServerTime(DateTime utc) {
    TrustedTime& trusted = TrustedTime::Me();
    trusted.utc = DateTime::FromUnixMilliseconds(utc.UnixMilliseconds());
    trusted.realTimeWhenSet = Clock::RealTime();
    trusted.wasSet = true;
}

void ServerTime::SetTimeOption(TimeOptions option) { TrustedTime::Me().option = option; }

TimeOptions ServerTime::TimeOption() { return TrustedTime::Me().option; }

}  // namespace corvane::core
