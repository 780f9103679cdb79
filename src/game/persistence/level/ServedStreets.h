#pragma once

#include <optional>

#include "game/core/level/StreetData.h"

namespace corvane::persistence {

/// A restaurant's levels as its module serves them at this moment, read afresh, a download on
/// trial included: for the content check's rules, which must see what a download would change, as
/// the loaded levels do not. Empty if the restaurant has none.
std::optional<level::StreetData> ServedStreet(unsigned world, unsigned restaurant);

}  // namespace corvane::persistence
