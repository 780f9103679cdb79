#pragma once

#include "app/Launch.h"

namespace corvane::app {

/// Runs the game in a window until the player leaves. Returns the program's exit code.
int Play(const LaunchOptions& options, bool isFullscreen);

}  // namespace corvane::app
