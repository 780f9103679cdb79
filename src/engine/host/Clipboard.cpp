/*
 * Remembers the last text copied, and hands it to SDL only when the video subsystem is up.
 */
#include "engine/host/Clipboard.h"

#include <SDL.h>

namespace corvane::engine {

namespace {
std::string lastCopied;
}

void Clipboard::SetText(std::string text) {
    lastCopied = std::move(text);
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(lastCopied.c_str());
}

const std::string& Clipboard::LastCopied() { return lastCopied; }

}  // namespace corvane::engine
