#pragma once

namespace corvane::debug {

/// Shows the on-screen log console, or hides it; it goes on capturing while hidden.
void ToggleLogConsole();

}  // namespace corvane::debug
