#pragma once

#include <optional>

#include "app/Launch.h"

namespace corvane::app {

/// Runs the game in a window until the player leaves. Returns the program's exit code. The window
/// opens as it was left, unless the size or `isFullscreen` is chosen.
int Play(const LaunchOptions& options, std::optional<bool> isFullscreen);

}  // namespace corvane::app
