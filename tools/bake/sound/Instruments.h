#pragma once

#include <string_view>
#include <vector>

namespace corvane::bake {

/// A recipe for the synthesizer: sine partials, filtered noise, or both. Rates are per second.
struct Instrument {
    struct Partial {
        float ratio;  ///< to the note's frequency
        float level;
        float decay;
    };

    struct Noise {
        float level = 0;
        float hertz = 0;  ///< the middle of its band; 0 follows the note
        float sharpness = 1;
        float decay = 0;
        float crackles = 0;  ///< if set, it comes as this many random pops a second
    };

    std::vector<Partial> partials;
    Noise noise;
    float attack = 0.002f;   ///< seconds; a negative one swells and fades over the whole note
    float release = 0.08f;   ///< seconds in which it dies away after the note's end
    float bloom = 0;         ///< seconds by which each higher partial comes in later
    float vibrato = 0;       ///< semitones
    float chorus = 0;        ///< semitones between two copies
    float drop = 0;          ///< semitones from which it falls onto its pitch, as a drum does
    float formants[2] = {};  ///< the resonances of a sung vowel, in hertz
};

/// Throws if there is none of this name.
const Instrument& InstrumentNamed(std::string_view name);

}  // namespace corvane::bake
