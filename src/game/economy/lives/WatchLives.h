#pragma once

#include "game/core/Core.h"

namespace corvane::economy {

/// Calls `onChange` now and whenever the lives or the unlimited period change, and `onTick`
/// after each of those and as the countdowns run, until the view is disabled.
void WatchLives(Component& view, Action<> onChange, Action<> onTick = {});

}  // namespace corvane::economy
