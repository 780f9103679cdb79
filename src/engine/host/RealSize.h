#pragma once

#include <optional>

struct SDL_Window;

namespace corvane::engine {

struct PixelSize {
    int width = 0;
    int height = 0;
};

/// The size that the display server gives the window, where it can be asked (X11). With no window
/// manager to answer a request for the full display, SDL reports the display's size while the
/// window keeps its own.
std::optional<PixelSize> RealWindowSize(SDL_Window* window);

}  // namespace corvane::engine
