#pragma once

namespace corvane::debug {

/// Shows the state-machine overlay, or hides it if it shows.
void ToggleStateOverlay();

}  // namespace corvane::debug
