#pragma once

#include "drive/Driver.h"

namespace corvane::drive {

/// As a static, teaches the `map` command to get past a screen that no common button closes, such
/// as a tutorial. The function answers false if it has nothing to do just now.
struct WayToMap {
    explicit WayToMap(bool (*tryStep)(Driver&));
};

}  // namespace corvane::drive
