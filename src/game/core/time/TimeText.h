#pragma once

#include <string>

// The text in which screens show the time that is left.

namespace corvane::core {

/// Every countdown on the screens, in two units and in the player's language: "59m:05s", "2h:07m"
/// or "2d:04h" in English, "2j:04h" in French.
std::string GetRemainingTimeIn2digit(double seconds);

}  // namespace corvane::core
