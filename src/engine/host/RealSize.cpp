/*
 * Asks the X server itself for the window's size, and gives nothing under another video driver or
 * in a build without X11, so callers need a size to fall back on.
 */
#include "engine/host/RealSize.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace corvane::engine {

std::optional<PixelSize> RealWindowSize(SDL_Window* window) {
#ifdef SDL_VIDEO_DRIVER_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    XWindowAttributes attributes;
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 &&
        XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) {
        return PixelSize{attributes.width, attributes.height};
    }
#endif
    return std::nullopt;
}

}  // namespace corvane::engine
