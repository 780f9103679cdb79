#pragma once

#include "engine/reflect/Enum.h"
#include "engine/support/DateTime.h"

namespace corvane::core {

ENUM(TimeOptions, ServerTime, LocalTime, DeviceTime);

/// The clock of every time-dependent rule: the last trusted time, advanced by whole seconds of
/// real time, so that changing the device's clock changes nothing.
class ServerTime {
public:
    /// In UTC.
    static engine::DateTime Now();
    /// `Now` in the device's time zone; the device's UTC time until a time was set.
    static engine::DateTime LocalTime();
    /// The device's own clock, in UTC.
    static engine::DateTime DeviceTime();
    /// The clock that the time option selects. Most rules use this one.
    static engine::DateTime OptionBasedTime();
    /// `OptionBasedTime` in the form in which times are saved.
    static std::int64_t EpochSeconds();

    static void SetServerTime(engine::DateTime utc);
    static void SetTimeOption(TimeOptions option);
    static TimeOptions TimeOption();
};

/// The backend answers whether it has told the time since the game started; no one answers before
/// it logs in.
struct ServerTimeFetchedQuery {
    bool isFetched = false;
};

}  // namespace corvane::core
