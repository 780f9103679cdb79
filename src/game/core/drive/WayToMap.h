#pragma once

#include <source_location>
#include <string>

#include "game/core/drive/Driver.h"

namespace corvane::drive {

/// As a static, teaches the `map` command to get past a screen that no common button closes, such
/// as a tutorial. The function answers false if it has nothing to do just now.
struct WayToMap {
    explicit WayToMap(bool (*tryStep)(Driver&),
                      std::source_location where = std::source_location::current());

    /// Takes the first of these ways that has something to do, and names it by the place that
    /// declares it; empty if none has.
    static std::string TryAny(Driver& driver);
};

}  // namespace corvane::drive
