#pragma once

#include <string>

#include "Score.h"

namespace corvane::bake {

/// Plays a score into the bytes of an Ogg Vorbis file: stereo for a tune, mono for a sound. What
/// rings on past the end of a loop is heard at its start, so that it has no seam.
std::string RenderSound(const Score& score);

}  // namespace corvane::bake
