#pragma once

#include <string>

#include "engine/reflect/Enum.h"
#include "engine/support/DateTime.h"

// The texts in which screens show the time that is left.

namespace corvane::core {

ENUM(TimeMode, Countdown, Full, Compact, Minimal, MinimalCaps);

/// "2h:7m" when minimal, "02:07:00" as a countdown, "02H:07M" when compact.
std::string GetTickingTime(engine::TimeSpan span, TimeMode mode = TimeMode::Minimal);
/// "59m:05s", "03h:07m" or "2d:04h".
std::string ConvertTickingTime(engine::TimeSpan span);
/// Up to three units: "00M:59S", "01H:00M:00S" or "1D:01H:01M".
std::string GetRemainingTime(double seconds);
/// Two units in the player's language: "59M:59S", "02H:00M" or "1D:00H".
std::string GetRemainingTimeIn2digit(double seconds);

}  // namespace corvane::core
