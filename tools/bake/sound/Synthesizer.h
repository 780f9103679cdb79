#pragma once

#include <vector>

#include "Score.h"

namespace corvane::bake {

inline constexpr int kSampleRate = 44100;

using Samples = std::vector<float>;

/// The root mean square of the loudest stretch of this many samples; never quite 0.
float LoudnessOf(const Samples& samples, std::size_t window = kSampleRate / 8);

/// One note with its ringing out. Whatever the instrument, it is about as loud as any other.
Samples Synthesize(const Note& note, unsigned seed);

}  // namespace corvane::bake
