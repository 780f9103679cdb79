#pragma once

#include <string>
#include <vector>

#include "../Bake.h"

namespace corvane::bake {

struct Instrument;

struct Note {
    const Instrument* instrument = nullptr;
    float start = 0;  ///< seconds
    float length = 0;
    float pitch = 0;  ///< semitones, 60 being middle C
    float endPitch = 0;
    float gain = 1;
    float pan = 0;
};

/// One sound or tune of a `.score` file, down to its notes. docs/sound.md gives the notation.
struct Score {
    std::string name;
    std::string text;  ///< the lines it was read from
    std::vector<Note> notes;
    float length = 0;
    float level = 1;  ///< loudness, against the usual one
    float room = 0;   ///< how much reverberation
    bool isTune = false;
    bool loops = false;
};

/// Throws `ContentError` for the first fault.
std::vector<Score> ReadScores(const Path& file, const std::string& text);

}  // namespace corvane::bake
